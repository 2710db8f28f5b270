// The test printer as a program, run as a tester runs it: options on the
// command line, what it receives told on standard output, signals to steer it.

#include "tests/tools/printer-emulator/LinkHelpers.h"
#include "tests/tools/printer-emulator/StreamHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

#include <csignal>

namespace tk::emu::test {
namespace {

constexpr int kWaitMs = 10000;

// Reads the program's output until it holds `text`, or the time is up.
bool waitForOutput(QProcess& program, QByteArray& output, const QByteArray& text)
{
    QDeadlineTimer deadline(kWaitMs);
    while (!output.contains(text)) {
        if (deadline.hasExpired() || program.state() == QProcess::NotRunning)
            return false;
        program.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 200)));
        output += program.readAllStandardOutput();
    }
    return true;
}

// Sends a signal to the program only: a process id of 0 would reach every
// process of the group, the test's own included.
void signal(QProcess& program, int sig)
{
    const qint64 pid = program.processId();
    if (program.state() == QProcess::Running && pid > 0)
        ::kill(static_cast<pid_t>(pid), sig);
}

uint16_t portFrom(const QByteArray& output)
{
    const QByteArray key = "listening on 127.0.0.1:";
    const qsizetype at = output.indexOf(key);
    if (at < 0)
        return 0;
    const qsizetype end = output.indexOf('\n', at);
    return static_cast<uint16_t>(output.mid(at + key.size(), end - at - key.size()).toUInt());
}

// A stall set on the command line lasts until the tester sends SIGUSR1; then
// the printer reads on and prints what it was sent.
TEST(Program, StallFromTheCommandLineEndsOnSigusr1)
{
    QProcess program;
    program.setProgram(QStringLiteral(TK_BIN_DIR "/printer-emulator"));
    program.setArguments({"--port", "0", "--stall-after", "5", "--seconds", "60"});
    program.start();
    ASSERT_TRUE(program.waitForStarted(kWaitMs));
    QByteArray output;
    ASSERT_TRUE(waitForOutput(program, output, "listening on")) << output.constData();
    const uint16_t port = portFrom(output);
    ASSERT_NE(port, 0) << output.constData();

    Fd client(connectTo(port));
    ASSERT_GE(client.get(), 0);
    ASSERT_TRUE(writeAll(client.get(), readStream("single_dot.bin")));
    // The program tells how to end the stall.
    EXPECT_TRUE(waitForOutput(program, output, "kill -USR1")) << output.constData();
    signal(program, SIGUSR1);
    EXPECT_TRUE(waitForOutput(program, output, "reading resumed")) << output.constData();
    EXPECT_TRUE(waitForOutput(program, output, "label 1:")) << output.constData();

    signal(program, SIGTERM);
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    output += program.readAllStandardOutput();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(output.contains("1 label(s)")) << output.constData();
}

} // namespace
} // namespace tk::emu::test
