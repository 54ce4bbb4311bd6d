#pragma once
// Hands the changes of every audio source in the tree to the device once per frame. Each
// source gets a stable id while it lives; a source that is gone is released.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tessera {

class AudioOutput;
class GameObject;
struct AudioSource;

class AudioSync {
  public:
    void sync(const std::vector<GameObject*>& roots, AudioOutput& out);
    void releaseAll(AudioOutput& out);
    // The id the device knows a source by; 0 when it has not been seen yet.
    std::uint64_t idOf(const AudioSource& source) const;

  private:
    struct Tracked {
        std::uint64_t id = 0;
        std::weak_ptr<GameObject> owner; // tells a reused address from the source we knew
        std::uint64_t plays = 0, stops = 0;
        bool mute = false;
        bool seen = false;
    };
    void visit(GameObject& o, AudioOutput& out);
    std::unordered_map<const AudioSource*, Tracked> tracked_;
    std::uint64_t nextId_ = 1;
};

} // namespace tessera
