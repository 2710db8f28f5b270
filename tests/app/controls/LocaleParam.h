#pragma once
// Runs a suite under the C locale and under a decimal-comma one: numbers in
// our controls must read and show the same under both.

#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cstdio>
#include <string>

namespace tk::test {

enum class NumberLocale { C, DecimalComma };

inline std::string localeName(const ::testing::TestParamInfo<NumberLocale>& info)
{
    return info.param == NumberLocale::C ? "C" : "DecimalComma";
}

class UnderLocale : public ::testing::TestWithParam<NumberLocale>
{
protected:
    void SetUp() override
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        saved_ = current ? current : "C";
        savedQt_ = QLocale();
        if (GetParam() == NumberLocale::DecimalComma) {
            if (!setCommaLocale())
                GTEST_SKIP() << "no decimal-comma locale on this system";
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
            char buf[16];
            std::snprintf(buf, sizeof buf, "%.1f", 1.5);
            ASSERT_STREQ(buf, "1,5") << "the locale is not a decimal-comma one";
        } else {
            std::setlocale(LC_ALL, "C");
            QLocale::setDefault(QLocale::c());
        }
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, saved_.c_str());
        QLocale::setDefault(savedQt_);
    }

private:
    std::string saved_;
    QLocale savedQt_;
};

} // namespace tk::test
