// What the test printer answers: queries, settings, status, deletions, file lists.

#include "tests/tools/printer-emulator/StreamHelpers.h"
#include "tools/printer-emulator/lib/ReplyFrames.h"

#include <gtest/gtest.h>

namespace tk::emu::test {
namespace {

// Feeds the text and empties the reply queue in one step. Replies still queued from an earlier
// feed or status change would come out too, so tests that queue some first drain them with
// takeReplies().
std::vector<std::string> answer(EmulatedPrinter& p, const std::string& s)
{
    p.feed(bytesOf(s));
    return p.takeReplies();
}

TEST(Replies, FramesAreLaidOutAsTheLinkReadsThem)
{
    // A binary frame is 7B, the code and the payload length as two bytes each with the high byte
    // first, 7C, the payload, 7D. Code 5 with "abc" gives 00 05 and 00 03.
    EXPECT_EQ(hex(binaryFrame(5, "abc")), "7B 00 05 00 03 7C 61 62 63 7D");
    EXPECT_EQ(hex(binaryFrame(kTickFrameCode, "")), "7B FF FE 00 00 7C 7D");
    // The status travels as a four-byte number, high byte first, under code FF FF.
    EXPECT_EQ(hex(statusFrame(2)), "7B FF FF 00 04 7C 00 00 00 02 7D");
    // Text frames give the length in decimal instead: 4 for "NEXT", 2 for "OK".
    EXPECT_EQ(textFrame("NEXT"), "{4|NEXT}");
    EXPECT_EQ(textFrame("OK"), "{2|OK}");
}

TEST(Replies, QueriesAnswerWithTheirCode)
{
    EngineOptions o;
    o.model.dpi = 300;
    o.model.paperWidthMm = 108;
    o.model.name = "KT-710";
    o.model.version = "V2.05";
    EmulatedPrinter p(o);
    // These lines supply the 4, 10 and 40 that the queries below read back. They must draw no
    // reply themselves, or the first query would return more than its one frame.
    p.feed(bytesOf("SIZE 60 mm,40 mm\r\nSPEED 4\r\nDENSITY 10\r\n"));
    struct Q
    {
        std::string line;
        std::string frame;
    } const queries[] = {
        {"DIAGNOSTIC REPORT 2 DPI\r\n", binaryFrame(2, "300")},
        {"DIAGNOSTIC REPORT 3 VERSION\r\n", binaryFrame(3, "V2.05")},
        {"DIAGNOSTIC REPORT 7 SPEED\r\n", binaryFrame(7, "4")},
        {"DIAGNOSTIC REPORT 8 DENSITY\r\n", binaryFrame(8, "10")},
        {"DIAGNOSTIC REPORT 10 PAPERWIDTH\r\n", binaryFrame(10, "108")},
        {"DIAGNOSTIC REPORT 11 PAPERHEIGHT\r\n", binaryFrame(11, "40")},
        {"DIAGNOSTIC REPORT 131 ERRSTATUS\r\n", binaryFrame(131, std::string(4, '\0'))},
        {"DIAGNOSTIC REPORT 312 RUNSTATUS\r\n", binaryFrame(312, "App")},
        {"OUT _SERIAL$\r\n", binaryFrame(6, "EMU00000001")},
    };
    for (const Q& q : queries) {
        SCOPED_TRACE(q.line);
        EXPECT_EQ(answer(p, q.line), std::vector<std::string>{q.frame});
    }

    const std::vector<std::string> fw = answer(p, "DIAGNOSTIC REPORT 128 FIRMWARE\r\n");
    ASSERT_EQ(fw.size(), 1u);
    // Seven bytes surround any payload: six before it (7B, code, length, 7C) and the closing 7D.
    // Hence 107 here and the offset 6 in the next step.
    ASSERT_EQ(fw[0].size(), 107u); // a 100-byte payload
    const std::string payload = fw[0].substr(6, 100);
    EXPECT_EQ(payload.substr(20, 6), "KT-710");
    EXPECT_EQ(payload.substr(80, 5), "V2.05");

    // A query this printer has no answer for stays unanswered (the sender times out).
    EXPECT_TRUE(answer(p, "DIAGNOSTIC REPORT 4 MILAGE\r\n").empty());
    EXPECT_EQ(p.session().unansweredQueries.back(), "DIAGNOSTIC REPORT 4 MILAGE");
    // Options can be changed on a live printer: the query that just went unanswered now gets this
    // text, found by its report number.
    p.options().reports[4] = "1234";
    EXPECT_EQ(answer(p, "DIAGNOSTIC REPORT 4 MILAGE\r\n"),
              std::vector<std::string>{binaryFrame(4, "1234")});

    // After the restart into the loader the printer says it is in its boot state.
    EXPECT_EQ(answer(p, "DIAGNOSTIC SET 313 UPDATER\r\n"),
              std::vector<std::string>{binaryFrame(313, "OK")});
    // The same query gave "App" in the table above. The loader state persists, so this check comes
    // last.
    EXPECT_EQ(answer(p, "DIAGNOSTIC REPORT 312 RUNSTATUS\r\n"),
              std::vector<std::string>{binaryFrame(312, "Boot")});
    EXPECT_TRUE(p.session().errors.empty()) << errorsText(p.session());
}

TEST(Replies, SettingsAreRecordedAndAcknowledged)
{
    EmulatedPrinter p;
    EXPECT_EQ(answer(p, "DIAGNOSTIC SET 141 SPEED 4\r\n"),
              std::vector<std::string>{binaryFrame(141, "OK")});
    // The quotes delimit the value and are not stored with it.
    EXPECT_EQ(answer(p, "DIAGNOSTIC SET 229 WIFIKEY \"s3cret\"\r\n"),
              std::vector<std::string>{binaryFrame(229, "OK")});
    EXPECT_EQ(answer(p, "DIAGNOSTIC BTCMD 233 BTATDATA \"AT+X\"\r\n"),
              std::vector<std::string>{binaryFrame(233, "OK")});
    // Announcements are not answered.
    EXPECT_TRUE(answer(p, "DIAGNOSTIC INTERFACE 265 USB\r\nDIAGNOSTIC SET 265 SET RETSTATUS 1\r\n")
                    .empty());
    const auto& ps = p.session().parameters;
    // Unanswered announcements are recorded as well, which makes five. The count is taken before
    // the REPORT lines below, since queries are recorded in the same list.
    ASSERT_EQ(ps.size(), 5u);
    EXPECT_EQ(ps[0].item, "SPEED");
    EXPECT_EQ(ps[0].value, "4");
    EXPECT_EQ(ps[1].item, "WIFIKEY");
    EXPECT_EQ(ps[1].value, "s3cret");
    EXPECT_EQ(ps[2].verb, "BTCMD");
    EXPECT_EQ(ps[2].value, "AT+X");

    // A stored setting is what a later query of the same item reads back.
    EXPECT_EQ(answer(p, "DIAGNOSTIC REPORT 7 SPEED\r\n"),
              std::vector<std::string>{binaryFrame(7, "4")});
    // Stored under 229 and read under 94: the number of the query need not match that of the
    // setting.
    EXPECT_EQ(answer(p, "DIAGNOSTIC REPORT 94 WIFIKEY\r\n"),
              std::vector<std::string>{binaryFrame(94, "s3cret")});

    EngineOptions quiet;
    quiet.acknowledgeSettings = false;
    EmulatedPrinter q(quiet);
    EXPECT_TRUE(answer(q, "DIAGNOSTIC SET 141 SPEED 4\r\n").empty());
}

TEST(Replies, StatusStopsPrintingUntilReady)
{
    EmulatedPrinter p;
    const std::string job = "SET RETSTATUS 1\r\nSIZE 1 mm,1 mm\r\nCLS\r\nPRINT 1,1\r\n";
    p.setStatus(status::PaperOut);
    // Changing the status queues a frame without being asked; taking it here keeps it out of the
    // next answer.
    EXPECT_EQ(p.takeReplies(), std::vector<std::string>{statusFrame(status::PaperOut)});
    // The refused PRINT is answered with the status in place of the tick that RETSTATUS 1 asks
    // for.
    EXPECT_EQ(answer(p, job), std::vector<std::string>{statusFrame(status::PaperOut)});
    EXPECT_EQ(answer(p, "DIAGNOSTIC REPORT 131 ERRSTATUS\r\n"),
              std::vector<std::string>{binaryFrame(131, std::string("\0\0\0\x02", 4))});
    EXPECT_TRUE(p.session().labels.empty());
    EXPECT_EQ(p.session().refusedPrints, 1);

    p.setStatus(status::Ready);
    // Discards whatever the change to Ready queued, so that the tick stands alone below.
    p.takeReplies();
    // The setup sent while paper was out still holds, so a bare PRINT is enough. The refused print
    // is not made up for: one label results, not two.
    EXPECT_EQ(answer(p, "PRINT 1,1\r\n"),
              std::vector<std::string>{binaryFrame(kTickFrameCode, "")});
    EXPECT_EQ(p.session().labels.size(), 1u);
}

TEST(Replies, DownloadsAreListedAndDeleted)
{
    EngineOptions o;
    o.downloadBufferBytes = 3;
    EmulatedPrinter p(o);
    p.feed(bytesOf(readStream("template.bin")));
    // The explicit length 26 keeps the NUL that ends the name, and the two data bytes after it; a
    // plain literal would stop at the NUL.
    p.feed(bytesOf(std::string("IMAGE 00000002 logo.BMP\0ab", 26)));
    // A declared size of zero completes the download at the header, with no data to wait for.
    p.feed(bytesOf(std::string("FONT 1 00000000 a.TTF\0", 22)));
    p.takeReplies();
    // One frame per name, then an empty frame that ends the list. The template comes last although
    // it was sent first.
    const std::vector<std::string> list = answer(p, "DIAGNOSTIC REPORT 83 FFILELIST\r\n");
    const std::vector<std::string> want = {binaryFrame(83, "logo.BMP"), binaryFrame(83, "a.TTF"),
                                           binaryFrame(83, "shelf.FRM"), binaryFrame(83, "")};
    EXPECT_EQ(list, want);

    // KILL takes a quoted name or a drive letter and a name; each deletion is acknowledged on its
    // own.
    EXPECT_EQ(answer(p, "KILL \"shelf.FRM\"\r\nKILL E,logo.BMP\r\n"),
              (std::vector<std::string>{binaryFrame(133, "OK"), binaryFrame(133, "OK")}));
    EXPECT_EQ(answer(p, "DIAGNOSTIC REPORT 83 FFILELIST\r\n"),
              (std::vector<std::string>{binaryFrame(83, "a.TTF"), binaryFrame(83, "")}));
    EXPECT_EQ(p.session().deletions.size(), 2u);
    EXPECT_TRUE(p.session().errors.empty()) << errorsText(p.session());
}

TEST(Replies, DownloadAnswersCanBeRefusedOrWithheld)
{
    const std::string file = readStream("file_download.bin");
    EngineOptions refuse;
    refuse.fileDownloadAnswer = Answer::Error;
    refuse.templateAnswer = Answer::Error;
    // The header still earns its "NEXT"; the refusal replaces only the final "OK".
    EXPECT_EQ(runWhole(file, refuse).replies, (std::vector<std::string>{"{4|NEXT}", "{5|error}"}));
    EXPECT_FALSE(runWhole(file, refuse).session.fileDownloads[0].complete);
    EXPECT_EQ(runWhole(readStream("template.bin"), refuse).replies,
              std::vector<std::string>{binaryFrame(kDataFrameCode, "ERR")});

    EngineOptions silent;
    silent.fileDownloadAnswer = Answer::Silent;
    silent.templateAnswer = Answer::Silent;
    // Silent withholds the "NEXT" too, not just the final answer.
    EXPECT_TRUE(runWhole(file, silent).replies.empty());
    EXPECT_TRUE(runWhole(readStream("template.bin"), silent).replies.empty());
}

} // namespace
} // namespace tk::emu::test
