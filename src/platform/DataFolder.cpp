#include "platform/DataFolder.h"

#include "platform/Log.h"
#include "platform/TextTrim.h"
#include "platform/Utf8.h"

#include <cstdlib>

namespace zt {

namespace {

// Company and product each stay well below NAME_MAX (255 bytes) together with ".savedata.json" and the
// ".broken-YYYYMMDD-HHMMSS-N" suffix a damaged save may get.
constexpr std::size_t kMaxPartBytes = 100;

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string ReplaceUnsafe(std::string_view name) {
    std::string out;
    while (!name.empty()) {
        const Utf8Char c = ReadUtf8Char(name);
        const bool unsafe = !c.valid || IsControl(c.codePoint) || c.codePoint == '/' || c.codePoint == '\\';
        out.append(unsafe ? "_" : name.substr(0, c.length));
        name.remove_prefix(c.valid ? c.length : 1); // each broken byte becomes its own "_"
    }
    return out;
}

// Hidden names ("." and ".." included) would vanish from the player's file manager or leave the folder.
std::string_view StripLeadingDots(std::string_view text) {
    while (text.starts_with('.') || text.starts_with(' ') || text.starts_with(kIdeographicSpace)) {
        text.remove_prefix(text.starts_with(kIdeographicSpace) ? kIdeographicSpace.size() : 1);
    }
    return text;
}

// Cuts valid UTF-8 without splitting a character.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string DataBase(const EnvLookup& env) {
    // Relative or empty XDG_DATA_HOME is invalid and to be ignored.
    if (const auto xdg = env("XDG_DATA_HOME"); xdg && xdg->starts_with('/')) {
        return WithSlash(*xdg);
    }
    if (const auto home = env("HOME"); home && !home->empty()) {
        return WithSlash(*home) + ".local/share/";
    }
    return "./data/";
}

} // namespace

std::optional<std::string> ProcessEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::string SanitizePathPart(std::string_view name) {
    const std::string replaced = ReplaceUnsafe(TrimAsciiWhitespaceAndIdeographicSpace(name));
    const std::string_view kept =
        TrimAsciiWhitespaceAndIdeographicSpace(CutUtf8(StripLeadingDots(replaced), kMaxPartBytes));
    return kept.empty() ? "_" : std::string(kept);
}

std::string PreferencePath(std::string_view company, std::string_view product, const EnvLookup& env) {
    const std::string path =
        DataBase(env) + SanitizePathPart(company) + "/" + SanitizePathPart(product) + "/";
    MakeFolders(path);
    return path;
}

std::string BackupPathFor(const std::string& path) {
    return path + ".bak";
}

std::string SparePathFor(const std::string& path) {
    return path + ".spare";
}

bool IsStagingNameFor(std::string_view fileName, const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string own = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    return fileName.size() > own.size() && fileName.starts_with(own);
}

// The backend's writes as the engine's callers want them when one failure is all they report: logged.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, Log& log, KeepBackup keep) {
    const WriteResult result = TryWriteFileAtomic(path, bytes, keep);
    if (!result.ok) {
        log.Error("ファイル保存失敗: " + result.error);
    }
    return result.ok;
}

bool WritePrivateFileAtomic(const std::string& path, std::string_view bytes, Log& log) {
    const WriteResult result = TryWritePrivateFileAtomic(path, bytes);
    if (!result.ok) {
        log.Error("ファイル保存失敗: " + result.error);
    }
    return result.ok;
}

} // namespace zt
