// The invite's status check, which runs every frame and, while the invite is available,
// writes the time into the store: a new text at every call here (the clock moves a second
// a call), so the cost is that of the check and the in-memory write, never of the file.
#include "bench_picture.h"

#include "platform/clock_double.h"
#include "rewards/invite.h"

#include <benchmark/benchmark.h>


namespace tessera::bench {
namespace {

void BM_InviteStatusCheckWhileAvailable(benchmark::State& state) {
    BenchFolder folder;
    writeBenchPicture(folder.assets());
    ScriptedClock clock;
    {
        Engine engine(folder.config(), Services{.clock = &clock});
        openBenchPicture(engine);
        Invite& invite = *engine.find("Main Camera")->getBehaviour<Invite>();
        for (auto _ : state) {
            clock.advanceSeconds(1);
            invite.RewardStatus();
        }
        benchmark::DoNotOptimize(engine.prefs().getString("lastRewardTime"));
    }
}
BENCHMARK(BM_InviteStatusCheckWhileAvailable)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessera::bench
