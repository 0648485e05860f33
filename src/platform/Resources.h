#pragma once

#include "platform/Prefab.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class Log;

// Everything the game loads by resource path ("CSV/CardData - data", "Monster/3", "Sound/Dead",
// "AttackEffects/3"). Files are looked up under the resource folders in order (hand-written assets first,
// then the generated ones); templates are built in code and registered here. Missing resources are logged
// once.
class Resources {
public:
    using FileReader = std::function<std::optional<std::string>(const std::string& filePath)>;

    explicit Resources(Log& log);

    void AddFolder(std::string folder);
    const std::vector<std::string>& folders() const { return folders_; }
    // The one function through which every resource file is read; a backend may replace it.
    void SetFileReader(FileReader reader) { reader_ = std::move(reader); }

    // A backend that brings the files in while the game runs (the browser) says whether a scene's files
    // have all arrived, so that the scene waits instead of showing a missing picture, and hears of every
    // resource asked for and not found, so it can fetch that one next. Without one everything is there.
    struct Arrivals {
        std::function<bool(const std::string& scene)> sceneReady;
        std::function<void(const std::string& path)> missed;
    };
    void SetArrivals(Arrivals arrivals) { arrivals_ = std::move(arrivals); }
    bool SceneReady(const std::string& scene) const {
        return !arrivals_.sceneReady || arrivals_.sceneReady(scene);
    }

    // The text of a text resource; nullopt (logged) when missing.
    std::optional<std::string> Text(const std::string& path);
    // The bytes of a picture or sound file, for the backend to decode.
    std::optional<std::string> Bytes(const std::string& path, const std::vector<std::string>& extensions);
    // The file behind a resource path, trying the extensions in order.
    std::optional<std::string> Locate(const std::string& path,
                                      const std::vector<std::string>& extensions) const;

    // Native pixel size of a picture; a missing picture has the placeholder size and is logged once.
    struct PictureInfo {
        bool found = false;
        int width = 64;
        int height = 64;
        std::string file;
    };
    const PictureInfo& Picture(const std::string& path);
    std::optional<std::string> AudioFile(const std::string& path);

    void RegisterPrefab(const std::string& path, Prefab prefab);
    // The template at `path`; a missing one is logged once and replaced by a visible placeholder.
    const Prefab& GetPrefab(const std::string& path);
    bool HasPrefab(const std::string& path) const { return prefabs_.count(path) != 0; }

    static const std::vector<std::string>& PictureExtensions();
    static const std::vector<std::string>& AudioExtensions();
    static const std::vector<std::string>& TextExtensions();

private:
    void Missed(const std::string& path) const;

    Log& log_;
    std::vector<std::string> folders_;
    FileReader reader_;
    Arrivals arrivals_;
    std::map<std::string, PictureInfo> pictures_;
    std::map<std::string, Prefab> prefabs_;
    std::map<std::string, Prefab> placeholders_;
};

} // namespace zt
