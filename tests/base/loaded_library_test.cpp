/*
 * Checks loadLibrary against the system maths library: a good table is bound once and reused, and
 * a failed load gives null and one log line. The fixture diverts the log into a list so that the
 * tests can count and read the lines.
 */
#include "base/loaded_library.h"

#include "base/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tessera {
namespace {

// What one table of the C maths library would look like in the game.
#define TEST_MATHS_FUNCTIONS(X) X(cos) X(hypot)
struct Maths {
    TEST_MATHS_FUNCTIONS(TESSERA_LIBRARY_MEMBER)
};
struct MathsWithAMissingFunction {
    TEST_MATHS_FUNCTIONS(TESSERA_LIBRARY_MEMBER)
    double (*notInLibm)(double) = nullptr;
};
// The failing cases have table types of their own, apart from the one that binds successfully.
struct Absent {
    TEST_MATHS_FUNCTIONS(TESSERA_LIBRARY_MEMBER)
};

std::vector<std::string> logged;
int binds = 0;

class LoadedLibraryTest : public ::testing::Test {
protected:
    // The list is shared by the tests, so it is cleared first; the previous sink is kept for
    // TearDown to put back.
    void SetUp() override {
        logged.clear();
        old_ = setLogSink([](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override { setLogSink(old_); }

private:
    LogSink old_;
};

TEST_F(LoadedLibraryTest, ATableIsBoundOnceAndCallsIntoTheLibrary) {
    // The comma drops the value of ++binds, so the lambda returns only the chain that starts at
    // true.
    const auto bind = [](LoadedLibrary& lib, Maths& table) { return ++binds, true TEST_MATHS_FUNCTIONS(TESSERA_LIBRARY_BIND); };
    const Maths* maths = loadLibrary<Maths>("libm.so.6", bind);
    ASSERT_NE(maths, nullptr);
    // 3 and 4 give 5 only if the bound pointer really reaches hypot.
    EXPECT_DOUBLE_EQ(maths->hypot(3, 4), 5);
    EXPECT_DOUBLE_EQ(maths->cos(0), 1);
    EXPECT_EQ(loadLibrary<Maths>("libm.so.6", bind), maths);
    // Still 1 after two loads: the second returned the same table without running bind.
    EXPECT_EQ(binds, 1);
    EXPECT_TRUE(logged.empty());
}

TEST_F(LoadedLibraryTest, AMissingLibraryOrFunctionGivesNoTableAndOneLine) {
    EXPECT_EQ(loadLibrary<Absent>("libtessera-not-installed.so.9",
                                  [](LoadedLibrary& lib, Absent& table) { return true TEST_MATHS_FUNCTIONS(TESSERA_LIBRARY_BIND); }),
              nullptr);
    EXPECT_EQ(loadLibrary<MathsWithAMissingFunction>("libm.so.6",
                                                     [](LoadedLibrary& lib, MathsWithAMissingFunction& table) {
                                                         // cos and hypot exist, so the unknown name alone
                                                         // makes the chain false, and the partly filled table
                                                         // is not handed out.
                                                         return true TEST_MATHS_FUNCTIONS(TESSERA_LIBRARY_BIND) &&
                                                                lib.bind("tessera_not_in_libm", table.notInLibm);
                                                     }),
              nullptr);
    // Stops the test on a wrong count, because the next lines index both entries.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("libtessera-not-installed.so.9"), std::string::npos);
    EXPECT_NE(logged[1].find("tessera_not_in_libm"), std::string::npos);
}

} // namespace
} // namespace tessera
