/*
 * Turns the state of the audio sources in the object tree into calls on the output. Each sync
 * marks all known sources unseen, walks the tree comparing play and stop counts with those of the
 * last call, then releases whatever was not met. Sources are known by address, with the owner kept
 * weakly to notice reuse.
 */
#include "engine/audio_sync.h"

#include "engine/game_object.h"
#include "platform/engine.h"

namespace tessera {

void AudioSync::sync(const std::vector<GameObject*>& roots, AudioOutput& out) {
    for (auto& [source, t] : tracked_)
        t.seen = false;
    for (GameObject* r : roots)
        visit(*r, out);
    std::erase_if(tracked_, [&out](const auto& entry) {
        if (entry.second.seen) return false;
        out.release(entry.second.id);
        return true;
    });
}

void AudioSync::visit(GameObject& o, AudioOutput& out) {
    // Skips the children too, so sources below a destroyed object are released by the sweep.
    if (o.destroyed()) return;
    if (o.audio) {
        const AudioSource& s = *o.audio;
        auto it = tracked_.find(&s);
        // Objects must be owned by a shared_ptr; otherwise the owner never matches and the source
        // gets a new id every frame.
        if (it != tracked_.end() && it->second.owner.lock().get() != &o) {
            out.release(it->second.id);
            tracked_.erase(it);
            it = tracked_.end();
        }
        if (it == tracked_.end())
            it = tracked_.emplace(&s, Tracked{nextId_++, o.weak_from_this(), 0, 0, s.mute, false}).first;
        Tracked& t = it->second;
        t.seen = true;
        const bool played = s.playCount() > t.plays, stopped = s.stopCount() > t.stops;
        // A stop always goes first: after play-then-stop in one frame nothing may sound on.
        if (stopped) out.stop(t.id);
        // Loop and volume reach the device only with a play, whereas a mute change is also sent on
        // its own.
        if (played && s.isPlaying() && s.clip)
            out.play(t.id, *s.clip, s.loop, s.volume, s.mute);
        else if (s.mute != t.mute)
            out.setMuted(t.id, s.mute);
        t.plays = s.playCount();
        t.stops = s.stopCount();
        t.mute = s.mute;
    }
    for (int i = 0; i < o.childCount(); ++i)
        visit(*o.child(i), out);
}

void AudioSync::releaseAll(AudioOutput& out) {
    for (auto& [source, t] : tracked_)
        out.release(t.id);
    tracked_.clear();
}

std::uint64_t AudioSync::idOf(const AudioSource& source) const {
    auto it = tracked_.find(&source);
    return it == tracked_.end() ? 0 : it->second.id;
}

} // namespace tessera
