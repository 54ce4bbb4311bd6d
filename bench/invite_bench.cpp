// The invite's status check, which runs every frame and, while the invite is available,
// writes the time into the store: a new text at every call here (the clock moves a second
// a call), so the cost is that of the check and the in-memory write, never of the file.
#include "bench_picture.h"

#include "platform/clock_double.h"
#include "rewards/invite.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace tessera::bench {
namespace {

void BM_InviteStatusCheckWhileAvailable(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera-bench-XXXXXX").string();
    const std::string root = ::mkdtemp(pattern.data());
    writeBenchPicture(root + "/assets");
    ScriptedClock clock;
    {
        Engine engine(EngineConfig{root + "/data", root + "/assets", 1080, 1920}, Services{.clock = &clock});
        openBenchPicture(engine);
        Invite& invite = *engine.find("Main Camera")->getBehaviour<Invite>();
        for (auto _ : state) {
            clock.advanceSeconds(1);
            invite.RewardStatus();
        }
        benchmark::DoNotOptimize(engine.prefs().getString("lastRewardTime"));
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_InviteStatusCheckWhileAvailable)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessera::bench
