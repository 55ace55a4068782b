/*
 * Implements the helpers shared by the fuzz targets: a failure stop that prints and aborts, a
 * device that keeps pens and fonts in a DeviceObjects table and checks every text call, one
 * scratch drive per process, and byte-level file helpers. fuzzDrive builds the drive on its first
 * call by making a unique temporary folder, mapping drive C to a subfolder of it and creating the
 * fixed folders. Its static Drive removes the whole folder at process exit. snapshot walks that
 * drive so that a target can compare its contents before and after a run.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "dos_path.h"
#include "messages.h"

namespace fs = std::filesystem;

namespace quillo::fuzz {

void fail(const std::string& what) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what.c_str());
    // abort rather than exit, so the fuzzer records the input as a crash together with the printed
    // message.
    std::abort();
}

Handle NullDevice::createPen(int style, int width, Colour colour) {
    return objects_.addPen({style, width, colour});
}

Handle NullDevice::createFont(const FontSpec& spec) { return objects_.addFont(spec); }

Handle NullDevice::selectObject(Handle object) { return objects_.select(object); }

void NullDevice::releaseObject(Handle object) {
    if (!objects_.release(object)) fail("object " + std::to_string(object) + " could not be released");
}

TextMetrics NullDevice::textMetrics() {
    // Both values come from the font currently selected in objects_, so the metrics follow the
    // selectObject calls the engine makes.
    const int size = cellHeightOf(objects_.font().height);
    return {size, size};
}

void NullDevice::textOut(int, int, const char* bytes, int count) {
    // Only one- or two-byte characters are accepted. Any other count, 0 included, stops the run
    // before characters is incremented or onText is called.
    if (count != 1 && count != 2) fail("a character of " + std::to_string(count) + " bytes");
    ++characters;
    if (onText) onText(bytes, count);
}

namespace {

class Drive {
public:
    Drive() {
        // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern is a mutable
        // string passed through data().
        std::string pattern = (fs::temp_directory_path() / "quillo-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) fail("no scratch folder");
        root_ = pattern;
        setDriveRoot('c', root_ / "drive_c");
        fs::create_directories(root_ / "drive_c");
        installPathMapper();
        ensureFixedFolders();
        setMessageSink(nullptr);
    }
    // The error_code overload keeps a failed removal at exit from throwing out of a destructor.
    ~Drive() {
        std::error_code error;
        fs::remove_all(root_, error);
    }
    fs::path drive() const { return root_ / "drive_c"; }

private:
    fs::path root_;
};

}  // namespace

const fs::path& fuzzDrive() {
    static Drive drive;
    // Copied once after the Drive has finished constructing, so the returned reference stays valid
    // for every later call.
    static const fs::path path = drive.drive();
    return path;
}

void writeBytes(const fs::path& path, const uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) fail("cannot write " + path.string());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    writeBytes(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file. A file that cannot be opened yields an empty string rather than a
    // failure.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        // Keys are relative to root, so root/kmv/tmp/p.bmp is stored as kmv/tmp/p.bmp, and
        // snapshots of the same drive compare key by key.
        const std::string name = fs::relative(e.path(), root).string();
        // Links are tested first and never followed. Folders and other entries keep only their
        // numeric file type, so an added or removed empty folder still changes the map.
        if (e.is_symlink()) entries[name] = "<link>";
        else if (e.is_regular_file()) entries[name] = readBytes(e.path());
        else entries[name] = "<" + std::to_string(static_cast<int>(e.status().type())) + ">";
    }
    return entries;
}

}  // namespace quillo::fuzz
