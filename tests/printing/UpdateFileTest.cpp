// Update files, the printer's version reply, the firmware address and the
// online password, each over a table of good and bad cases.
#include "printing/firmware/UpdateFile.h"
#include "printing/firmware/UpdatePassword.h"
#include "printing/firmware/UpdateSettings.h"

#include "model/SettingsStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tk::firmware {
namespace {

QByteArray padded(const QByteArray& text, qsizetype size)
{
    QByteArray f = text.left(size);
    f.append(QByteArray(size - f.size(), '\0'));
    return f;
}

QByteArray header(const QByteArray& model, const QByteArray& version)
{
    return padded(model, 20) + padded(version, 20) + QByteArray(20, 'x');
}

QByteArray versionReply(const QByteArray& model, const QByteArray& version)
{
    return padded("EMU", 5) + padded("A1", 15) + padded(model, 60) + padded(version, 20);
}

TEST(UpdateFile, TheHeaderIsCheckedAgainstThePrinter)
{
    const PrinterVersion printer = *ParseVersionReply(versionReply("EMU-203", "V1.05"));
    struct Case
    {
        const char* what;
        QByteArray file;
        FileCheck expected;
    };
    const Case cases[] = {
        {"a later version", header("#EMU-203", "V1.06") + "body", FileCheck::Newer},
        {"a later version, longer", header("#EMU-203", "V2") + "body", FileCheck::Newer},
        {"an earlier version", header("#EMU-203", "V1.04") + "body", FileCheck::Older},
        {"the same version", header("#EMU-203", "V1.05") + "body", FileCheck::Same},
        {"equal over the shorter text", header("#EMU-203", "V1.0") + "body", FileCheck::Same},
        {"no version on the file's side", header("#EMU-203", "") + "body", FileCheck::Same},
        {"a byte above 0x7F is later", header("#EMU-203", "V\xC1") + "b", FileCheck::Newer},
        {"the mark after other text", header("x#EMU-203", "V1.06") + "b", FileCheck::Newer},
        {"no mark", header("EMU-203", "V1.06") + "body", FileCheck::NoVersionMark},
        {"fewer than 60 bytes", header("#EMU-203", "V1.06").left(59), FileCheck::Short},
        {"another model", header("#EMU-300", "V1.06") + "body", FileCheck::WrongModel},
        {"a model that only starts alike", header("#EMU-2031", "V1.06"), FileCheck::WrongModel},
        {"a model field with no end",
         QByteArray("#EMU-203EMU-203EMU-2") + padded("V9", 20) + QByteArray(20, 'x'),
         FileCheck::WrongModel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckUpdateFile(c.file, printer), c.expected) << c.what;
    // An empty printer version is the same as any.
    const PrinterVersion blank = *ParseVersionReply(versionReply("EMU-203", ""));
    EXPECT_EQ(CheckUpdateFile(header("#EMU-203", "V1") + "b", blank), FileCheck::Same);
}

TEST(UpdateFile, AVersionReplyMustHoldItsFieldsAndEachEndsInItsField)
{
    EXPECT_FALSE(ParseVersionReply(QByteArray(50, 'A')));
    EXPECT_FALSE(ParseVersionReply(QByteArray(95, 'A')));
    // No 0 bytes at all: every field stops at its own end.
    const auto full = ParseVersionReply(QByteArray(96, 'A'));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->first, QByteArray(5, 'A'));
    EXPECT_EQ(full->ident, QByteArray(10, 'A'));
    EXPECT_EQ(full->model, QByteArray(60, 'A'));
    EXPECT_EQ(full->version, QByteArray(16, 'A'));
    const auto v = ParseVersionReply(versionReply("EMU-203", "V1.05"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->first, "EMU");
    EXPECT_EQ(v->ident, "A1");
    EXPECT_EQ(v->model, "EMU-203");
    EXPECT_EQ(v->version, "V1.05");
}

TEST(UpdateFile, ALocalFileNeedsItsNameAndMoreThanItsHeader)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* name;
        qsizetype size; // -1: no file
        int refusal;
    };
    const Case cases[] = {
        {"a.jqx", 61, 0},       {"b.JQX", 1000, 0},         {"c.Jqx", 0x100000, 0},
        {"d.bin", 1000, 47033}, {"e.jqx.txt", 1000, 47033}, {"f.jqx", -1, 47034},
        {"g.jqx", 60, 47035},   {"h.jqx", 0, 47035},        {"i.jqx", 0x100001, 47035},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        if (c.size >= 0) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(c.size, 'u'));
        }
        QByteArray bytes;
        EXPECT_EQ(LoadLocalUpdateFile(path, &bytes), c.refusal);
        EXPECT_EQ(bytes.size(), c.refusal ? 0 : c.size);
    }
}

TEST(UpdateFile, TheFirmwareAddressTakesOnlyPlainFieldsAndStaysBelowTheBase)
{
    const QUrl base("https://updates.example/firm/");
    PrinterVersion v{"EMU", "A1", "EMU-203", "V1"};
    EXPECT_EQ(FirmwareUrl(base, v),
              QUrl("https://updates.example/firm/uploads/soft/APP/EMU/EMU-203/A1.jqx"));
    const QByteArray bad[] = {"..", ".", "a/b", "a%2Fb", "", "a b", "x?y", QByteArray(33, 'a')};
    for (const QByteArray& field : bad) {
        SCOPED_TRACE(field.toStdString());
        for (int which = 0; which < 3; ++which) {
            PrinterVersion w = v;
            (which == 0 ? w.first : which == 1 ? w.model : w.ident) = field;
            EXPECT_FALSE(FirmwareUrl(base, w));
        }
    }
    EXPECT_FALSE(FirmwareUrl(QUrl("uploads/"), v));
}

TEST(UpdatePassword, TheFormIsComparedWholeWithoutRegardToTheCaseOfLetters)
{
    struct Case
    {
        QByteArray server;
        QString typed;
        bool matches;
    };
    const Case cases[] = {
        {"password=abc", "abc", true},
        {"password=abc", "ABC", true},
        {"PassWord=ABC", "abc", true},
        {"password=abc", "abd", false},
        {"password=abc", "ab", false},
        {"password=abc", "abcd", false},
        {"password=abc", "", false},
        {"password=", "", true},
        {"abc", "abc", false},
        {"password=abc\n", "abc", false},
        {"", "", false},
        // Only ASCII letters fold: other bytes must be equal.
        {QByteArray("password=\xC3\xA9"), QStringLiteral("é"), true},
        {QByteArray("password=\xC3\x89"), QStringLiteral("é"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdatePasswordMatches(c.server, c.typed), c.matches)
            << c.server.toStdString() << " / " << c.typed.toStdString();
}

TEST(UpdateSettings, TheServerAddressesAndLimitsComeFromTheSettingsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Kestrove.xml");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Kestrove><User><Jqx><Update>"
                "<ServerBase>&lt;https://u.example/fw/&gt;</ServerBase>"
                "<PasswordAddress>&lt;service/pw.txt&gt;</PasswordAddress>"
                "<AllowInsecureHttp>&lt;1&gt;</AllowInsecureHttp>"
                "<TimeoutSeconds>&lt;0&gt;</TimeoutSeconds>"
                "<RestartWaitSeconds>&lt;30&gt;</RestartWaitSeconds>"
                "</Update></Jqx></User></Kestrove>\n");
    }
    ASSERT_EQ(OpenSettingsFile(path.toStdString()), SettingsOpenResult::Loaded);
    const UpdateSettings s = LoadUpdateSettings();
    CloseSettingsFile();
    EXPECT_EQ(s.serverBase, QUrl("https://u.example/fw/"));
    EXPECT_EQ(s.passwordUrl(), QUrl("https://u.example/fw/service/pw.txt"));
    EXPECT_TRUE(s.allowInsecureHttp);
    EXPECT_EQ(s.timeoutSeconds, 60); // 0 is no time-out: the default stays
    EXPECT_EQ(s.restartWaitSeconds, 30);

    // No file: online update is off, http refused.
    const UpdateSettings none = LoadUpdateSettings();
    EXPECT_TRUE(none.serverBase.isEmpty());
    EXPECT_TRUE(none.passwordUrl().isEmpty());
    EXPECT_FALSE(none.allowInsecureHttp);
}

} // namespace
} // namespace tk::firmware
