// The font library asked for the same face from several threads at once, in
// a process where nothing has asked for it before: each call gives the name,
// and the face is added to the font database once.

#include "fonts/glyphcase/Glyphcase.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(GlyphcaseThreads, TheFirstCallsFromManyThreadsRegisterTheFaceOnce)
{
    // The suite holds this test alone, so its first run makes the first calls.
    std::atomic<bool> go{false};
    std::atomic<int> named{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            while (!go.load())
                std::this_thread::yield();
            if (std::u16string(Font_GetMichromaFont()) == u"Michroma")
                named.fetch_add(1);
        });
    }
    go.store(true);
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(named.load(), 8);
    int fonts = 0;
    for (int id = 0; id < 100; ++id)
        fonts += QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Michroma"));
    EXPECT_EQ(fonts, 1);
}

} // namespace
