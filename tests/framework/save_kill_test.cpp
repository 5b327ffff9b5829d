// A process killed at a random moment while it saves leaves a save that loads with the last
// finished state or the one being written, with and without backups.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "tests/framework/save_test_support.h"
#include "tests/support/Harness.h"

using Corvid::SaveGameManager;
using namespace savetest;

namespace {

// The child: saves value base+1, base+2, ... forever and reports each finished save on the pipe.
[[noreturn]] void SaveForever(int reportFd, int base, bool hasBackup) {
    FakeRecord a{"alpha"}, b{"beta"};
    SaveGameManager::I().Reset();
    a.RegisterSaveData();
    b.RegisterSaveData();
    for (int v = base + 1;; ++v) {
        a.Change(v);
        b.label = std::string(static_cast<size_t>(v % 300), 'x');  // files of changing length
        if (SaveGameManager::I().Save(true, false, hasBackup)) {
            if (::write(reportFd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(3);
        }
    }
}

TEST(SaveKillTest, KilledWhileSavingAlwaysLeavesTheLastOrTheNextState) {
    testsupport::Harness h;
    std::mt19937 rng(20261227);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int base = 0;
    for (int round = 0; round < 40; ++round) {
        const bool hasBackup = round % 3 != 2;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveForever(fds[1], base, hasBackup);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";

        int last = base, v = 0;
        while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) last = v;
        ::close(fds[0]);

        FakeRecord a{"alpha"}, b{"beta"};
        SaveGameManager::I().Reset();
        a.RegisterSaveData();
        b.RegisterSaveData();
        SaveGameManager::I().Load(true, false);
        SCOPED_TRACE("round " + std::to_string(round) + ", last finished save " + std::to_string(last));
        ASSERT_FALSE(a.received.empty());
        if (last > 0) {
            ASSERT_NE(a.received.back(), "") << "no readable save was left";
            EXPECT_TRUE(a.value == last || a.value == last + 1) << "loaded " << a.value;
        } else {
            EXPECT_TRUE(a.value == 0 || a.value == 1) << "loaded " << a.value;
        }
        EXPECT_FALSE(h.log().Contains("cannot be read"));
        base = a.value;
    }
    SaveGameManager::I().Reset();
}

}  // namespace
