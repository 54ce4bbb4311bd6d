// Phone apps on a desktop: the link handlers xdg-mime names, asked without a shell.
#include "desktop/child_process.h"
#include "desktop/desktop_services.h"

#include "engine/files.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace tessera {
namespace {

// PATH holds only a stand-in xdg-mime that knows a handler for `market` and writes down
// its arguments, one a line.
struct FakeXdgMime {
    testing::TempFolder bin;
    // Initialised before the constructor body changes PATH. getenv returns null for an unset
    // variable, and a std::string must not be built from null.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    FakeXdgMime() {
        const std::string script = bin / "xdg-mime";
        // The script exits with 0 either way, so a missing handler shows only as empty output.
        // Appending with >> keeps the arguments of every call for args().
        Files::writeText(script, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done >> \"" + bin.path() + "/args\"\n"
                                 "[ \"$3\" = x-scheme-handler/market ] && echo store.desktop\nexit 0\n");
        ::chmod(script.c_str(), 0755);
        ::setenv("PATH", (bin.path() + ":/usr/bin:/bin").c_str(), 1);
    }
    ~FakeXdgMime() { ::setenv("PATH", oldPath.c_str(), 1); }
    std::string args() const {
        const auto bytes = Files::readAllBytes(bin / "args");
        return {bytes.begin(), bytes.end()};
    }
};

TEST(LinkHandlers, AStoreCountsOnlyWhenItsSchemeHasAHandlerAndOnlyForExactIdentifiers) {
    FakeXdgMime xdg;
    LinkHandlerPackages packages;
    EXPECT_TRUE(packages.isInstalled("com.android.vending"));
    EXPECT_TRUE(packages.isInstalled("com.google.market"));
    EXPECT_FALSE(packages.isInstalled("com.facebook.katana"));
    EXPECT_FALSE(packages.isInstalled("com.android.vending.beta"));
    EXPECT_FALSE(packages.isInstalled("com.android"));
    // Two market blocks show that each store identifier asks anew. The longer and shorter names
    // leave no trace, so they were turned down before any program ran.
    EXPECT_EQ(xdg.args(), "query\ndefault\nx-scheme-handler/market\n"
                          "query\ndefault\nx-scheme-handler/market\n"
                          "query\ndefault\nx-scheme-handler/fb\n")
        << "unknown packages ask nothing";
}

TEST(LinkHandlers, WithoutXdgMimeNoAppIsThere) {
    const std::string oldPath = std::getenv("PATH");
    // With an empty folder as the whole PATH, no xdg-mime can be found.
    testing::TempFolder empty;
    ::setenv("PATH", empty.path().c_str(), 1);
    EXPECT_FALSE(LinkHandlerPackages().isInstalled("com.android.vending"));
    ::setenv("PATH", oldPath.c_str(), 1);
}

TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAreAndItsOutputComesBack) {
    const std::string tricky = "a b; echo no $(id) `id` \"'";
    // printf reuses its format for each further argument, so every argument ends in its own bar. A
    // shell would have expanded the star and run the id commands.
    const ProgramRun echoed = runProgram({"printf", "%s|", tricky, "*"});
    EXPECT_TRUE(echoed.started);
    EXPECT_EQ(echoed.exitCode, 0);
    EXPECT_EQ(echoed.output, tricky + "|*|");
    const std::string big(200000, 'x'); // more than a pipe holds, both ways at once
    // Input and output must be moved in turns: writing everything first would block once cat's own
    // output pipe is full.
    const ProgramRun cat = runProgram({"cat"}, std::vector<std::uint8_t>(big.begin(), big.end()));
    EXPECT_EQ(cat.output, big);
    // A program that cannot be started is told apart from one that runs and fails, like false
    // below with exit code 1.
    EXPECT_FALSE(runProgram({"no-such-program-here"}).started);
    EXPECT_EQ(runProgram({"false"}).exitCode, 1);
}

} // namespace
} // namespace tessera
