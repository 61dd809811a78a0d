// The real program, started as a desktop session starts it, asked to end by a signal: it
// ends within two seconds, without the save question, with the exit status 128 + the
// signal's number. Not a widget test: the program runs in a process of its own, on the
// offscreen platform and SDL's dummy sound driver that the test's environment names.

#include <QObject>
#include <QTest>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

pid_t startProgram()
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&defaults, signal);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    char program[] = VELTRANO_GUI;
    char* argv[] = {program, nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, VELTRANO_GUI, nullptr, &attributes, argv, environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// The process's state letter and the CPU time it has used, from /proc.
std::pair<char, long long> stateAndTime(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name = line.rfind(')');
    if (name == std::string::npos)
        return {'?', 0};
    std::istringstream fields(line.substr(name + 2));
    char state = '?';
    std::string skip;
    long long user = 0, system = 0;
    fields >> state;
    for (int i = 0; i < 10; ++i) // ppid ... cmajflt
        fields >> skip;
    fields >> user >> system;
    return {state, user + system};
}

// Waits until the program is up and idle: asleep, and no CPU time used for a while.
bool waitUntilIdle(pid_t pid)
{
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    auto last = stateAndTime(pid);
    int quiet = 0;
    while (Clock::now() < deadline && quiet < 5) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto now = stateAndTime(pid);
        quiet = now.first == 'S' && now.second == last.second ? quiet + 1 : 0;
        if (now.first == 'Z' || now.first == '?')
            return false;
        last = now;
    }
    return quiet >= 5;
}

} // namespace

class SignalTest : public QObject {
    Q_OBJECT

private slots:
    void endsWithinTwoSeconds_data();
    void endsWithinTwoSeconds();
};

void SignalTest::endsWithinTwoSeconds_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void SignalTest::endsWithinTwoSeconds()
{
    QFETCH(int, signal);
    const pid_t pid = startProgram();
    QVERIFY(pid > 0);
    if (!waitUntilIdle(pid)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        QFAIL("the program did not come up");
    }
    const auto sent = Clock::now();
    ::kill(pid, signal);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0 && Clock::now() - sent < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    if (::waitpid(pid, &status, WNOHANG) == 0 && took >= std::chrono::seconds(5)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        QFAIL("the program went on after the signal");
    }
    qInfo("ended %lld ms after the signal", static_cast<long long>(took.count()));
    QVERIFY2(took < std::chrono::seconds(2), qPrintable(QString::number(took.count())));
    QVERIFY2(WIFEXITED(status), "ended by the signal, not by itself");
    QCOMPARE(WEXITSTATUS(status), 128 + signal);
}

QTEST_GUILESS_MAIN(SignalTest)
#include "SignalTest.moc"
