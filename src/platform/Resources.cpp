/*
 * Turns resource paths into files, texts, picture sizes and templates. File lookups go through
 * Locate, which searches the disk itself; the contents then come through the replaceable reader_.
 * Text, Picture and AudioFile report a path they cannot locate to the log and to the arrivals
 * hook, whereas Bytes stays quiet. Picture sizes and templates live in maps, so references handed
 * out stay valid as more are added.
 */
#include "platform/Resources.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageInfo.h"
#include "platform/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zt {

namespace {

std::optional<std::string> ReadWholeFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    // An empty file sets the output stream's fail bit, but str() still gives an empty text, not
    // nullopt.
    out << in.rdbuf();
    return out.str();
}

// Resource paths are relative and never climb out of their folder.
bool SafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) {
        return false;
    }
    // Compares whole segments, so "a/../b" is refused while "a..b" passes. At the last segment end
    // is the path's size, so start goes one past it and the loop stops.
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

Resources::Resources(Log& log) : log_(log), reader_(ReadWholeFile) {}

void Resources::AddFolder(std::string folder) {
    // Locate joins by plain concatenation, so "art" must become "art/"; an empty folder stays
    // empty and leaves paths relative to the working directory.
    if (!folder.empty() && folder.back() != '/') {
        folder.push_back('/');
    }
    folders_.push_back(std::move(folder));
}

const std::vector<std::string>& Resources::PictureExtensions() {
    static const std::vector<std::string> ext{".png", ".jpg"};
    return ext;
}

const std::vector<std::string>& Resources::AudioExtensions() {
    static const std::vector<std::string> ext{".ogg", ".wav"};
    return ext;
}

const std::vector<std::string>& Resources::TextExtensions() {
    // The empty extension comes last, for a path that already names its whole file.
    static const std::vector<std::string> ext{".csv", ".txt", ".json", ""};
    return ext;
}

std::optional<std::string> Resources::Locate(const std::string& path,
                                             const std::vector<std::string>& extensions) const {
    if (!SafeResourcePath(path)) {
        return std::nullopt;
    }
    // Folder order outranks extension order: a .jpg in the first folder wins over a .png in the
    // second.
    for (const auto& folder : folders_) {
        for (const auto& ext : extensions) {
            std::string file = folder + path + ext;
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) {
                return file;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::Text(const std::string& path) {
    const auto file = Locate(path, TextExtensions());
    if (!file) {
        Missed(path);
        log_.WarningOnce("text:" + path, "resource missing: " + path);
        return std::nullopt;
    }
    auto text = reader_(*file);
    if (!text) {
        log_.WarningOnce("text:" + path, "resource unreadable: " + *file);
    }
    return text;
}

std::optional<std::string> Resources::Bytes(const std::string& path,
                                            const std::vector<std::string>& extensions) {
    const auto file = Locate(path, extensions);
    if (!file) {
        return std::nullopt;
    }
    return reader_(*file);
}

const Resources::PictureInfo& Resources::Picture(const std::string& path) {
    if (const auto it = pictures_.find(path); it != pictures_.end()) {
        return it->second;
    }
    PictureInfo info;
    if (const auto file = Locate(path, PictureExtensions())) {
        if (const auto bytes = reader_(*file)) {
            if (const auto size = ReadPictureSizeFromBytes(*bytes)) {
                info = {true, size->first, size->second, *file};
            }
        }
    }
    if (!info.found) {
        Missed(path);
        log_.WarningOnce("picture:" + path, "picture missing: " + path);
    }
    // A miss is stored as well, so later calls for the path do no file work.
    return pictures_.emplace(path, info).first->second;
}

std::optional<std::string> Resources::AudioFile(const std::string& path) {
    auto file = Locate(path, AudioExtensions());
    if (!file) {
        Missed(path);
        log_.WarningOnce("audio:" + path, "sound missing: " + path);
    }
    return file;
}

void Resources::Missed(const std::string& path) const {
    if (arrivals_.missed) {
        arrivals_.missed(path);
    }
}

void Resources::RegisterPrefab(const std::string& path, Prefab prefab) {
    prefabs_[path] = std::move(prefab);
}

const Prefab& Resources::GetPrefab(const std::string& path) {
    if (const auto it = prefabs_.find(path); it != prefabs_.end()) {
        return it->second;
    }
    log_.WarningOnce("prefab:" + path, "template missing: " + path);
    // Kept apart from prefabs_, so HasPrefab still says no and a template registered later takes
    // over. A fresh entry has no build function, so it is filled in on the first miss only.
    auto& placeholder = placeholders_[path];
    if (!placeholder.Valid()) {
        placeholder = {"Missing " + path, [](GameObject& root) {
                           root.rect().sizeDelta = {120, 120};
                           root.AddComponent<Image>().SetColor(Color{1, 0, 1, 1});
                       }};
    }
    return placeholder;
}

} // namespace zt
