/*
 * Finds webcams and streams them, with one capture thread for each stream. The game's thread only
 * changes settings (play, stop, setDeviceName) and collects frames in update; the worker reads
 * those settings on each pass and opens, reads or closes the device to match. Two locks divide the
 * shared state: settings_ covers the device names, and the mailbox lock covers the newest frame.
 * Device calls are made outside both locks, so a stuck camera does not hold up the game.
 */
#include "desktop/v4l2_cameras.h"

#include "base/loaded_library.h"
#include "base/log.h"
#include "desktop/still_cameras.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

namespace tessera {

namespace {

// Probing opens every video node, so devices() and open() reuse the last list for this long.
constexpr auto kRescan = std::chrono::seconds(3);
constexpr int kWaitMicroseconds = 100'000; // how long the capture thread waits for a frame at a time

// libv4l2 (which converts what a webcam sends into RGB) is opened when a camera first streams.
#define TESSERA_V4L2_FUNCTIONS(X) X(v4l2_open) X(v4l2_close) X(v4l2_ioctl) X(v4l2_read)
// The macro list produces both the members and their binding, so a function added to the list gets
// both.
struct V4l2Library {
    TESSERA_V4L2_FUNCTIONS(TESSERA_LIBRARY_MEMBER)
};
const V4l2Library* v4l2Library() {
    return loadLibrary<V4l2Library>("libv4l2.so.0", [](LoadedLibrary& lib, V4l2Library& table) {
        return true TESSERA_V4L2_FUNCTIONS(TESSERA_LIBRARY_BIND);
    });
}

// Only called on a device that openDevice opened, so with the library there.
const V4l2Library& v4l2() { return *v4l2Library(); }

// A signal can interrupt an ioctl before it has done anything; only that case is repeated, and
// other errors go to the caller.
int ioctlRetry(int fd, unsigned long request, void* arg) {
    int r;
    do r = v4l2().v4l2_ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

// What the capture thread hands the game: the newest frame and its number.
struct Mailbox {
    std::mutex lock;
    CameraFrame frame;
    std::uint64_t number = 0;
};

class V4l2Stream final : public CameraStream {
public:
    V4l2Stream(std::map<std::string, std::string> paths, std::string device, float fps)
        : paths_(std::move(paths)), device_(std::move(device)), fps_(fps) {
        // Started in the constructor's body, when every member the thread uses has been built.
        worker_ = std::thread([this] { run(); });
    }
    ~V4l2Stream() override {
        quit_ = true;
        worker_.join(); // waits at most one wait of the thread for a frame
    }

    void play() override {
        std::lock_guard guard(settings_);
        // The name is taken over only here, so setDeviceName during play has no effect until the
        // next play().
        wanted_ = device_;
        playing_ = true;
    }
    void stop() override {
        std::lock_guard guard(settings_);
        // The worker sees this on its next pass and closes the device itself; stop() does not wait
        // for that.
        playing_ = false;
    }
    bool isPlaying() const override { return playing_; }
    void update() override {
        fresh_ = false;
        std::lock_guard guard(mail_.lock);
        if (mail_.number == seen_) return;
        seen_ = mail_.number;
        // Swapping avoids copying the pixels. The old frame left in the mailbox is not taken
        // again, because its number is already in seen_.
        std::swap(current_, mail_.frame);
        // A frame that was still on its way when stop() came is stored but not reported as new.
        fresh_ = playing_;
    }
    bool didUpdateThisFrame() const override { return fresh_; }
    int width() const override { return current_.width; }
    int height() const override { return current_.height; }
    int videoRotationAngle() const override { return 0; }
    Colour getPixel(int x, int y) const override { return current_.pixel(x, y); }
    void getPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgb) const override {
        current_.block(x, y, w, h, rgb);
    }
    float requestedFPS() const override { return fps_; }
    void setDeviceName(const std::string& name) override {
        std::lock_guard guard(settings_);
        device_ = name;
    }
    std::string deviceName() const override {
        std::lock_guard guard(settings_);
        return device_;
    }

private:
    // The thread: opens the wanted camera while playing, reads frames, closes it on stop.
    void run() {
        int fd = -1;
        std::string openName;
        while (!quit_) {
            std::string want;
            {
                std::lock_guard guard(settings_);
                if (playing_) want = wanted_;
            }
            // Covers both a stop, where want is empty, and a change of camera; the new one is
            // opened just below in the same pass.
            if (fd >= 0 && want != openName) fd = closeDevice(fd);
            if (fd < 0 && !want.empty()) {
                fd = openDevice(want);
                openName = fd >= 0 ? want : "";
                if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(500)); // busy or gone: try again later
                continue;
            }
            if (fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            // The wanted name is still set, so the next pass tries to open the camera again, and a
            // replugged one can resume.
            if (!readFrame(fd)) fd = closeDevice(fd), openName.clear();
        }
        if (fd >= 0) closeDevice(fd);
    }

    int openDevice(const std::string& name) {
        auto path = paths_.find(name);
        if (path == paths_.end()) return -1;
        if (!v4l2Library()) return -1;
        // Non-blocking, so that v4l2_read cannot hang the thread; the waiting is done by select
        // with its time limit.
        const int fd = v4l2().v4l2_open(path->second.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) {
            logLine("camera: cannot open " + path->second + ": " + std::strerror(errno));
            return -1;
        }
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // Starts from the device's current format, so its frame size is kept and only the pixel
        // format and field order are asked for.
        if (ioctlRetry(fd, VIDIOC_G_FMT, &format) == 0) {
            format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
            format.fmt.pix.field = V4L2_FIELD_ANY;
        }
        // VIDIOC_S_FMT may succeed with a different format and writes back what it chose, so the
        // result has to be checked as well.
        if (ioctlRetry(fd, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
            logLine("camera: " + name + " gives no RGB frames");
            v4l2().v4l2_close(fd);
            return -1;
        }
        width_ = static_cast<int>(format.fmt.pix.width);
        height_ = static_cast<int>(format.fmt.pix.height);
        // Rows may be padded: 638 pixels need 1914 bytes, but a driver may report 1920, and then
        // each row starts 1920 after the last.
        stride_ = std::max<int>(format.fmt.pix.bytesperline, width_ * 3);
        v4l2_streamparm rate{};
        rate.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // The time per frame is a fraction of a second: 30 fps becomes 1/30, and zero or less
        // falls back to 1/24.
        rate.parm.capture.timeperframe = {1, static_cast<unsigned>(fps_ > 0 ? fps_ : 24)};
        ioctlRetry(fd, VIDIOC_S_PARM, &rate); // a request: the camera may keep its own rate
        buffer_.resize(static_cast<std::size_t>(stride_) * height_);
        return fd;
    }

    int closeDevice(int fd) {
        v4l2().v4l2_close(fd);
        return -1;
    }

    // One frame if one comes within the wait; false when the device failed (unplugged).
    bool readFrame(int fd) {
        fd_set ready;
        // select overwrites the set, and on Linux the timeout too, so both are built anew for each
        // call.
        FD_ZERO(&ready);
        FD_SET(fd, &ready);
        timeval wait{0, kWaitMicroseconds};
        const int r = select(fd + 1, &ready, nullptr, nullptr, &wait);
        if (r < 0) return errno == EINTR;
        if (r == 0) return true; // a slow camera: nothing yet
        const ssize_t got = v4l2().v4l2_read(fd, buffer_.data(), buffer_.size());
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR) return true;
            logLine(std::string("camera: reading stopped: ") + std::strerror(errno));
            return false;
        }
        if (got < static_cast<ssize_t>(buffer_.size())) return true; // a short frame is dropped
        publish();
        return true;
    }

    // Rows go bottom first, as the game counts them.
    void publish() {
        // The frame is built before the lock is taken, so update() waits for no more than a move.
        // Padding is dropped here, and of 480 rows the camera's row 0 becomes row 479.
        CameraFrame frame{width_, height_, 0, std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 3)};
        for (int y = 0; y < height_; ++y)
            std::memcpy(frame.rgb.data() + static_cast<std::size_t>(height_ - 1 - y) * width_ * 3,
                        buffer_.data() + static_cast<std::size_t>(y) * stride_, static_cast<std::size_t>(width_) * 3);
        std::lock_guard guard(mail_.lock);
        mail_.frame = std::move(frame);
        ++mail_.number;
    }

    // A copy, since V4l2Cameras rebuilds its own map on a rescan; a camera plugged in later is
    // unknown to this stream.
    const std::map<std::string, std::string> paths_;
    mutable std::mutex settings_;
    std::string device_, wanted_;
    const float fps_;
    std::atomic<bool> playing_{false};
    std::atomic<bool> quit_{false};
    Mailbox mail_;
    // The game's side.
    CameraFrame current_;
    // Compared with the mailbox number to tell whether a frame is new; used on the game's side
    // only.
    std::uint64_t seen_ = 0;
    bool fresh_ = false;
    // The thread's side.
    int width_ = 0, height_ = 0, stride_ = 0;
    // Holds one frame as the device sends it, padding included; only the thread touches it, so it
    // needs no lock.
    std::vector<std::uint8_t> buffer_;
    std::thread worker_;
};

} // namespace

std::vector<std::pair<std::string, std::string>> findV4l2Cameras() {
    std::vector<std::pair<std::string, std::string>> found;
    for (int n = 0; n < 64; ++n) {
        const std::string path = "/dev/video" + std::to_string(n);
        if (!std::filesystem::exists(path)) continue;
        // Plain open and ioctl are enough to ask for capabilities, so cameras are listed without
        // libv4l2 being loaded.
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) continue;
        v4l2_capability caps{};
        const bool ok = ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0;
        ::close(fd);
        // capabilities describes the whole device and device_caps this node alone; a webcam's
        // metadata node would otherwise pass for a camera.
        const std::uint32_t what = ok && (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
        if (!ok || !(what & V4L2_CAP_VIDEO_CAPTURE)) continue;
        // The length is bounded by the field, in case the driver filled it without a terminating
        // zero.
        std::string name(reinterpret_cast<const char*>(caps.card), strnlen(reinterpret_cast<const char*>(caps.card), sizeof caps.card));
        // Names serve as keys for the paths, so a second "Webcam" at /dev/video2 becomes "Webcam
        // (/dev/video2)".
        for (const auto& [other, _] : found)
            if (other == name) name += " (" + path + ")";
        found.emplace_back(name, path);
    }
    return found;
}

void V4l2Cameras::scan() {
    const auto now = std::chrono::steady_clock::now();
    // The flag is needed because a steady clock may start near zero, which would make the default
    // scanned_ look recent.
    if (everScanned_ && now - scanned_ < kRescan) return;
    everScanned_ = true;
    scanned_ = now;
    list_.clear();
    paths_.clear();
    for (auto& [name, path] : findV4l2Cameras()) {
        list_.push_back({name});
        paths_[name] = path;
    }
}

std::vector<CameraDevice> V4l2Cameras::devices() {
    scan();
    return list_;
}

std::unique_ptr<CameraStream> V4l2Cameras::open(const std::string& deviceName, float requestedFPS) {
    scan();
    if (list_.empty()) return nullptr;
    // Nodes are probed in number order, so an empty name picks the lowest numbered camera.
    const std::string name = deviceName.empty() ? list_.front().name : deviceName;
    // The stream stays idle until play(). An unknown name still gives a stream, one that delivers
    // no frames.
    return std::make_unique<V4l2Stream>(paths_, name, requestedFPS);
}

std::unique_ptr<CameraStream> V4l2Cameras::openPhoto(const std::string& path) { return openPhotoStream(path); }

} // namespace tessera
