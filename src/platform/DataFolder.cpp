#include "platform/DataFolder.h"

#include "platform/Log.h"

#include <array>
#include <cstdlib>

namespace zt {

namespace {

// Company and product each stay well below NAME_MAX (255 bytes) together with ".savedata.json" and the
// ".broken-YYYYMMDD-HHMMSS-N" suffix a damaged save may get.
constexpr std::size_t kMaxPartBytes = 100;
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

struct Utf8Lead {
    unsigned char mask;
    unsigned char bits;
    std::size_t length;
    char32_t smallest; // anything below is an overlong form
};
constexpr std::array<Utf8Lead, 3> kUtf8Leads{
    {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}}};

// Length of the UTF-8 sequence at the start of text, or 0 when it is malformed (overlong, surrogate, cut).
std::size_t Utf8Length(std::string_view text, char32_t& codePoint) {
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) {
        codePoint = first;
        return 1;
    }
    for (const Utf8Lead& lead : kUtf8Leads) {
        if ((first & lead.mask) != lead.bits) {
            continue;
        }
        if (text.size() < lead.length) {
            return 0;
        }
        codePoint = first & static_cast<unsigned char>(~lead.mask);
        for (std::size_t i = 1; i < lead.length; ++i) {
            const auto next = static_cast<unsigned char>(text[i]);
            if ((next & 0xC0) != 0x80) {
                return 0;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        return (codePoint < lead.smallest || codePoint > 0x10FFFF || surrogate) ? 0 : lead.length;
    }
    return 0;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsAsciiBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimBlanks(std::string_view text) {
    for (;;) {
        if (!text.empty() && IsAsciiBlank(text.front())) {
            text.remove_prefix(1);
        } else if (text.starts_with(kIdeographicSpace)) {
            text.remove_prefix(kIdeographicSpace.size());
        } else if (!text.empty() && IsAsciiBlank(text.back())) {
            text.remove_suffix(1);
        } else if (text.ends_with(kIdeographicSpace)) {
            text.remove_suffix(kIdeographicSpace.size());
        } else {
            return text;
        }
    }
}

std::string ReplaceUnsafe(std::string_view name) {
    std::string out;
    while (!name.empty()) {
        char32_t c = 0;
        const std::size_t length = Utf8Length(name, c);
        const bool unsafe = length == 0 || IsControl(c) || c == '/' || c == '\\';
        out.append(unsafe ? "_" : name.substr(0, length));
        name.remove_prefix(length == 0 ? 1 : length);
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
    const std::string replaced = ReplaceUnsafe(TrimBlanks(name));
    const std::string_view kept = TrimBlanks(CutUtf8(StripLeadingDots(replaced), kMaxPartBytes));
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
