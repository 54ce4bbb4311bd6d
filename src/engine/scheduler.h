#pragma once
// Routines and delayed calls of the engine, stepped by frame. A wait counts the dt of the
// frames after the one it began in, so a 2 s wait begun in frame N ends in the first
// later frame where the summed dt reaches 2. Everything ends with its owner object.
#include "engine/routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessera {

class GameObject;

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();

    // Runs the routine up to its first wait now.
    RoutineHandle start(GameObject& owner, Routine routine, std::uint64_t frame);
    void resumeWaiting(float dt, std::uint64_t frame); // seconds, next frame, until
    void resumeEndOfFrame(std::uint64_t frame);

    void invoke(GameObject& owner, const std::string& name, float delay, std::function<void()> call,
                std::uint64_t frame);
    void cancelInvoke(const GameObject& owner, const std::string& name);
    bool isInvoking(const GameObject& owner, const std::string& name) const;
    void runDueCalls(float dt, std::uint64_t frame);

    // Drops finished routines and everything whose owner is destroyed.
    void dropEnded();
    void clear();
    int routineCount() const;

  private:
    struct Owner;
    struct RoutineEntry;
    struct CallEntry;
    void resume(RoutineEntry& entry, std::uint64_t frame);
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<CallEntry>> calls_;
    int depth_ = 0; // routines being resumed right now
};

} // namespace tessera
