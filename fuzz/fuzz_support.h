#pragma once
// What the fuzz targets share: a device that draws nothing but behaves like
// the real ones in what the engine can observe (object handles, metrics), a
// private drive for the process, and small file helpers.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "device.h"
#include "device_objects.h"

namespace quillo::fuzz {

// Stops the process the way a sanitizer finding does, with a message.
[[noreturn]] void fail(const std::string& what);

// Keeps pens and fonts as a real device does (stock objects selected at the
// start); metrics are |font height| like the real devices. Releasing an
// object the device refuses to release stops the run. onText sees every
// character drawn.
class NullDevice : public Device {
public:
    Handle createPen(int style, int width, Colour colour) override;
    Handle createFont(const FontSpec& spec) override;
    Handle selectObject(Handle object) override;
    void releaseObject(Handle object) override;
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void rectangle(int, int, int, int) override {}
    void fillWhite(int, int, int, int) override {}
    void setBackgroundTransparent() override {}
    TextMetrics textMetrics() override;
    void textOut(int x, int y, const char* bytes, int count) override;
    void setTextColour(Colour) override {}
    bool drawPicture(const std::string&, PictureKind, int, int, int, int, bool) override {
        return true;
    }

    std::function<void(const char* bytes, int count)> onText;
    long long characters = 0;

    const DeviceObjects& objects() const { return objects_; }

private:
    DeviceObjects objects_;
};

// A drive C of this process's own, with its fixed folders, mapped as the
// platform maps it. Made on first use, removed at exit.
const std::filesystem::path& fuzzDrive();

void writeBytes(const std::filesystem::path& path, const uint8_t* data, std::size_t size);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);
// Every entry below root (files, folders, links) with its contents for
// regular files, by relative path.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root);

}  // namespace quillo::fuzz
