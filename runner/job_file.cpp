/*
 * Reads a job file line by line and carries out its slash commands. JobReader cuts the bytes into
 * lines and raw chunks; JobRun keeps the parsing state and the Quillo engine; RunJobFile ties them
 * together. Before the job writes a file, whatever is there is set aside in the ledger and put
 * back when the run finishes or is abandoned. A template body between two /dtd lines, and a field
 * value between two /add lines, are gathered across lines. A ConversionError from a number stops
 * the run.
 */
#include "job_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <tuple>

#include "host_paths.h"
#include "messages.h"
#include "quillo.h"
#include "set_aside.h"
#include "template_reader.h"

namespace quillo {

namespace {

constexpr std::size_t kLineBuffer = 2048;
const std::string kTemplateFolder = "c:\\kmv\\rpt\\";
const std::string kPictureFolder = "c:\\kmv\\tmp\\";
const std::string kAddPictureFolder = "C:\\kmv\\tmp\\";
// Where the journals of set-aside files and the unpack lock live.
const std::string kPageFolder = "c:\\KMV\\Tmp";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Only the keyword's length is compared, so "/addpicture" also starts with "/add"; line()
// therefore tests the longer keyword first.
bool startsWith(const std::string& line, const char* keyword) {
    return line.compare(0, std::char_traits<char>::length(keyword), keyword) == 0;
}

std::string argumentOf(const std::string& line, std::size_t keywordLength) {
    // A line no longer than the keyword gives an empty argument; trimControls also drops the
    // trailing CR and LF.
    return trimControls(line.size() > keywordLength ? line.substr(keywordLength) : std::string());
}

// Splits at the first blank: before it, and the rest after it.
std::pair<std::string, std::string> splitAtBlank(const std::string& text) {
    std::size_t blank = text.find(' ');
    if (blank == std::string::npos) return {text, std::string()};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

void refuseName(const std::string& command, const std::string& name) {
    ShowMessage(BoxKind::Error, "Error Message",
                command + ": the name \"" + name +
                    "\" is refused: a job names files only inside its folders");
}

// Reads job lines into a 2048-byte buffer: a line ends after its LF or after
// 2047 bytes; a zero byte ends its content.
class JobReader {
public:
    explicit JobReader(std::FILE* f) : f_(f) {}
    bool readLine(std::string& line) {
        line.clear();
        int c = 0;
        // A 3000-byte line without LF comes back as 2047 bytes, and its remaining 953 bytes as the
        // next line.
        while (line.size() < kLineBuffer - 1 && (c = std::getc(f_)) != EOF) {
            line += static_cast<char>(c);
            if (c == '\n') break;
        }
        // Empty only at the end of the file, since every pass that reads a byte keeps it.
        if (line.empty()) return false;
        // Everything from the zero byte on is dropped, including the LF.
        if (std::size_t zero = line.find('\0'); zero != std::string::npos) line.resize(zero);
        return true;
    }
    // Copies up to size raw bytes in chunks of at most 2048; stops at the end
    // of the job file.
    void copyRaw(long long size, std::FILE* out) {
        char buffer[kLineBuffer];
        while (size > 0) {
            // For example, 5000 bytes are read as 2048, 2048 and 904.
            const std::size_t chunk = size < static_cast<long long>(kLineBuffer)
                                          ? static_cast<std::size_t>(size)
                                          : kLineBuffer;
            const std::size_t got = std::fread(buffer, 1, chunk, f_);
            if (got == 0) break;
            // Without an output file the bytes are still read and dropped, so the reader ends up
            // past the picture data.
            if (out) std::fwrite(buffer, 1, got, out);
            size -= static_cast<long long>(got);
        }
    }

private:
    std::FILE* f_;
};

class JobRun {
public:
    JobRun(JobHost& host, PreviewPages& pages)
        : host_(host), pages_(pages), ledger_(toHostPath(kPageFolder)) {}

    void line(const std::string& text, JobReader& reader) {
        // /dtd is tested before the template check so a second /dtd ends the template; every other
        // line inside the template goes into the template file byte for byte.
        if (startsWith(text, "/dtd")) return dtd(argumentOf(text, 4));
        if (inTemplate_) {
            if (templateFile_) std::fwrite(text.data(), 1, text.size(), templateFile_.get());
            return;
        }
        if (startsWith(text, "/picture")) return picture(argumentOf(text, 8), reader);
        if (startsWith(text, "/addpicture")) return addPicture(argumentOf(text, 11));
        if (startsWith(text, "/init")) return init(argumentOf(text, 5));
        if (startsWith(text, "/add")) return add(argumentOf(text, 4));
        // While a value is open, lines go into it unless they are one of the commands tested
        // above; a "/newpage" line is value text here.
        if (inValue_) {
            value_ += text;
            return;
        }
        // "/newpage null" must be tested before the plain "/newpage" prefix.
        if (startsWith(text, "/newpage null")) return newPage();
        if (startsWith(text, "/newpage")) return newPageWithTemplate(argumentOf(text, 8));
    }

    // The end of the job: pages to the preview, then every file put back.
    void finish() {
        // The template file is closed before the pages are rendered, and files are put back only
        // after rendering and after the engine is gone.
        closeTemplate();
        host_.renderPages();
        engine_.reset();
        ledger_.restore();
    }

    // A stopped run puts back what it set aside too.
    void abandon() {
        closeTemplate();
        engine_.reset();
        ledger_.restore();
    }

private:
    void closeTemplate() {
        templateFile_.reset();
        inTemplate_ = false;
    }

    // Creates a file the job writes, after setting aside what is there.
    File createJobFile(const std::string& dosPath, const char* command, const std::string& name) {
        if (!isPlainFileName(name)) {
            refuseName(command, name);
            return nullptr;
        }
        const std::string hostPath = toHostPath(dosPath);
        // A file that cannot be set aside is not overwritten.
        if (!ledger_.setAside(hostPath)) {
            ShowMessage(BoxKind::Error, "Error Message",
                        std::string(command) + ": " + dosPath + " could not be set aside; it is left as it is");
            return nullptr;
        }
        File f(std::fopen(hostPath.c_str(), "wb"));
        if (!f) ShowMessage(BoxKind::Error, "Open File Error", "Can not open file\nfilename = " + dosPath);
        return f;
    }

    void dtd(const std::string& name) {
        if (inTemplate_) {
            closeTemplate();
            return;
        }
        // inTemplate_ is set even when the file cannot be created, so the body is skipped.
        inTemplate_ = true;  // a refused template's lines are passed over, never run
        templateFile_ = createJobFile(kTemplateFolder + name, "/dtd", name);
    }

    void picture(const std::string& argument, JobReader& reader) {
        auto [name, sizeText] = splitAtBlank(argument);
        const int size = StrToInt(sizeText);
        File f = createJobFile(kPictureFolder + name, "/picture", name);
        // The announced bytes are taken from the job whatever happens to them.
        reader.copyRaw(size, f.get());
    }

    void addPicture(const std::string& argument) {
        std::string items[6];
        std::string rest = argument;
        // Five splits take the first five words; the sixth item keeps the rest, blanks included.
        for (int i = 0; i < 5; ++i) std::tie(items[i], rest) = splitAtBlank(rest);
        items[5] = rest;
        // The numbers are converted before the name is checked, so a bad number stops the run even
        // for a name that would be refused.
        const float x = StrToFloat(items[2]), y = StrToFloat(items[3]);
        const float width = StrToFloat(items[4]), height = StrToFloat(items[5]);
        if (!isPlainFileName(items[1])) return refuseName("/addpicture", items[1]);
        Quillo::WritePicture(items[0], kAddPictureFolder + items[1], x, y, width, height);
    }

    void init(const std::string& argument) {
        auto [name, modeText] = splitAtBlank(argument);
        const int mode = StrToInt(modeText);
        // DrawMode is set and the old engine dropped even when the name is refused or the engine
        // fails, so a later /newpage reports that no template is loaded.
        pages_.DrawMode = mode;
        engine_.reset();
        if (!isPlainFileName(name)) return refuseName("/init", name);
        try {
            engine_ = std::make_unique<Quillo>(kTemplateFolder + name, mode);
        } catch (const TemplateError&) {
            ShowMessage(BoxKind::Error, "Error Message", "Quillo Object is Not Create");
        }
    }

    void add(const std::string& argument) {
        if (inValue_) {
            // A value that is only one empty line ("\r\n") becomes empty; the closing /add's own
            // argument is ignored.
            if (value_ == "\r\n") value_.clear();
            inValue_ = false;
            Quillo::WriteField(field_, value_, x_, y_);
            return;
        }
        inValue_ = true;
        field_.clear();
        value_.clear();
        auto [field, rest] = splitAtBlank(argument);
        auto [xText, yText] = splitAtBlank(rest);
        field_ = trimControls(field);
        x_ = StrToFloat(trimControls(xText));
        y_ = StrToFloat(trimControls(yText));
    }

    bool haveEngine(const char* command) {
        if (engine_) return true;
        ShowMessage(BoxKind::Error, "Error Message",
                    std::string(command) + ": no template is loaded (no /init before it, or its engine could not be made)");
        return false;
    }

    void newPage() {
        if (haveEngine("/newpage null")) engine_->NewPage();
    }

    void newPageWithTemplate(const std::string& name) {
        if (!haveEngine("/newpage")) return;
        if (!isPlainFileName(name)) return refuseName("/newpage", name);
        engine_->NewPageWithTemplate("\\" + name);
    }

    JobHost& host_;
    PreviewPages& pages_;
    SetAsideLedger ledger_;
    std::unique_ptr<Quillo> engine_;
    File templateFile_;
    bool inTemplate_ = false;
    bool inValue_ = false;
    std::string field_, value_;
    float x_ = 0, y_ = 0;
};

}  // namespace

std::string trimControls(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    return text.substr(b, e - b);
}

float StrToFloat(const std::string& text) {
    float value = 0;
    // scanDecimal must consume the whole text: "1.5" passes, while "1.5cm" and "" throw.
    if (text.empty() || scanDecimal(text, 0, value) != text.size())
        throw ConversionError("'" + text + "' is not a valid floating point value");
    return value;
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(name[i]);
        // A lead byte takes its second byte with it, so a second byte of 0x5C is not read as a
        // backslash.
        if (b >= 0x80) {
            ++i;  // the second byte of a Big5 character
            continue;
        }
        if (b == '\\' || b == '/' || b == ':') return false;
    }
    return true;
}

JobOutcome RunJobFile(const std::string& jobHostPath, const std::string& jobPath, JobHost& host) {
    PreviewPages& pages = host.replacePreview();
    File job(std::fopen(jobHostPath.c_str(), "rb"));
    std::error_code error;
    // A directory can open with fopen and still give no lines, so it counts as not opened.
    if (job && std::filesystem::is_directory(jobHostPath, error)) job.reset();  // opens, but reads nothing
    if (!job) {
        ShowMessage(BoxKind::Information, "Debug Information", "Unable to open file : " + jobPath + ".");
        return {JobOutcome::Status::CannotOpen, "Unable to open file : " + jobPath + "."};
    }
    JobRun run(host, pages);
    JobReader reader(job.get());
    std::string line;
    try {
        while (reader.readLine(line)) run.line(line, reader);
    } catch (const ConversionError& e) {
        // The conversion error is reported in the outcome, and the set-aside files are still put
        // back.
        run.abandon();
        return {JobOutcome::Status::Stopped, e.what()};
    }
    run.finish();
    return {};
}

}  // namespace quillo
