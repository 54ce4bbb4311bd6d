#include "desktop/sdl_audio.h"

#include "base/log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tessera {
namespace {

int mixVolume(const float volume, bool muted) {
    return muted ? 0 : static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool isMusic(const AudioClip& clip) { return clip.name.rfind("Music/", 0) == 0; }

} // namespace

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("audio: no sound device: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logLine(std::string("audio: cannot open the sound device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    for (auto& [id, s] : sources_)
        if (s.playing) start(id, s);
    return true;
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) logLine("audio: cannot read " + file + ": " + Mix_GetError());
    chunks_.emplace(file, c);
    return c;
}

int SdlAudio::channelFor(Source& s) {
    if (s.channel >= 0) return s.channel;
    if (!freeChannels_.empty()) {
        s.channel = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        s.channel = channels_++;
        Mix_AllocateChannels(channels_);
    }
    return s.channel;
}

void SdlAudio::start(std::uint64_t id, Source& s) {
    if (s.music) {
        if (musicFile_ != s.file) {
            if (music_) Mix_FreeMusic(music_);
            music_ = Mix_LoadMUS(s.file.c_str());
            musicFile_ = s.file;
            if (!music_) logLine("audio: cannot read " + s.file + ": " + Mix_GetError());
        }
        musicOwner_ = id;
        if (music_) Mix_PlayMusic(music_, s.loop ? -1 : 1);
    } else if (Mix_Chunk* c = chunk(s.file)) {
        Mix_PlayChannel(channelFor(s), c, s.loop ? -1 : 0);
    }
    applyVolume(id, s);
}

void SdlAudio::applyVolume(std::uint64_t id, const Source& s) {
    if (!open_) return;
    if (s.music && musicOwner_ == id) Mix_VolumeMusic(mixVolume(s.volume, s.muted));
    else if (!s.music && s.channel >= 0) Mix_Volume(s.channel, mixVolume(s.volume, s.muted));
}

void SdlAudio::play(std::uint64_t id, const AudioClip& clip, bool loop, float volume, bool muted) {
    Source& s = sources_[id];
    if (open_ && s.playing) stop(id);
    s.file = clip.file;
    s.music = isMusic(clip);
    s.loop = loop;
    s.volume = volume;
    s.muted = muted;
    s.playing = true;
    if (open_ && !s.file.empty()) start(id, s);
}

void SdlAudio::stop(std::uint64_t id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    Source& s = it->second;
    s.playing = false;
    if (!open_) return;
    if (s.music && musicOwner_ == id) Mix_HaltMusic();
    else if (!s.music && s.channel >= 0) Mix_HaltChannel(s.channel);
}

void SdlAudio::setMuted(std::uint64_t id, bool muted) {
    Source& s = sources_[id];
    s.muted = muted;
    applyVolume(id, s);
}

void SdlAudio::release(std::uint64_t id) {
    stop(id);
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    if (it->second.channel >= 0) freeChannels_.push_back(it->second.channel);
    if (musicOwner_ == id) musicOwner_ = 0;
    sources_.erase(it);
}

} // namespace tessera
