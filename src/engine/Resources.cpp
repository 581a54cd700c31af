#include "engine/Resources.h"

#include <cstdio>
#include <regex>
#include <sstream>

#include "engine/FileAssetReader.h"
#include "engine/Log.h"

namespace engine {

namespace {

std::string lastPart(std::string_view path) {
    auto pos = path.find_last_of('\\');
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

// The root <svg ...> tag's extent within the text, or npos.
std::pair<size_t, size_t> svgTag(const std::string& text) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return {std::string::npos, 0};
    size_t end = text.find('>', start);
    if (end == std::string::npos) return {std::string::npos, 0};
    return {start, end};
}

// viewBox="x y w h" (numbers apart by spaces or commas, either quote) in the root tag. Read
// by hand: building a std::regex costs most of a millisecond, on every start-up.
std::optional<Rect> readViewBox(const std::string& text) {
    auto [start, end] = svgTag(text);
    if (start == std::string::npos) return std::nullopt;
    const std::string_view tag(text.data() + start, end - start);
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    auto numberChar = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; };
    for (size_t at = tag.find("viewBox"); at != std::string_view::npos; at = tag.find("viewBox", at + 1)) {
        size_t i = at + 7;
        auto skip = [&](auto pred) { size_t from = i; while (i < tag.size() && pred(tag[i])) ++i; return i - from; };
        skip(space);
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        skip(space);
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        ++i;
        skip(space);
        float v[4];
        bool ok = true;
        for (int k = 0; k < 4 && ok; ++k) {
            if (k > 0) ok = skip([&](char c) { return space(c) || c == ','; }) > 0;
            const size_t from = i;
            ok = ok && skip(numberChar) > 0;
            if (!ok) break;
            try {
                v[k] = std::stof(std::string(tag.substr(from, i - from)));
            } catch (...) {
                return std::nullopt;
            }
        }
        if (!ok) continue;
        skip(space);
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) return Rect{v[0], v[1], v[2], v[3]};
    }
    return std::nullopt;
}

// Why the text is not a whole SVG drawing (empty, no root tag, cut short before its
// closing tag), or null when it is one.
const char* notWholeSvg(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "the file is empty";
    auto [start, end] = svgTag(text);
    if (start == std::string::npos) return "it has no <svg> tag";
    if (text[end - 1] == '/') return nullptr;  // <svg .../>: whole, and blank
    const size_t last = text.find_last_not_of(" \t\r\n");
    if (last < 5 || text.compare(last - 5, 6, "</svg>") != 0) return "it is cut short before its closing </svg>";
    return nullptr;
}

// The same drawing with its root tag's view box and size replaced by the frame.
std::string withViewBox(const std::string& text, Rect frame) {
    auto [start, end] = svgTag(text);
    if (start == std::string::npos) return text;
    std::string tag = text.substr(start, end - start);
    static const std::regex attrs(R"(\s(viewBox|width|height)\s*=\s*("[^"]*"|'[^']*'))");
    tag = std::regex_replace(tag, attrs, "");
    std::ostringstream extra;
    extra << " viewBox=\"" << frame.x << ' ' << frame.y << ' ' << frame.w << ' ' << frame.h << "\" width=\""
          << frame.w << "\" height=\"" << frame.h << "\"";
    bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    tag += extra.str();
    if (selfClosing) tag += '/';
    return text.substr(0, start) + tag + text.substr(end);
}

}  // namespace

Resources::Resources(std::unique_ptr<AssetReader> reader) : reader_(std::move(reader)) {}
Resources::Resources(std::string assetsDir) : Resources(std::make_unique<FileAssetReader>(std::move(assetsDir))) {}
Resources::~Resources() = default;

void Resources::setSceneDir(std::string dir) { sceneDir_ = std::make_unique<FileAssetReader>(std::move(dir)); }

bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '\\') return false;
    size_t partStart = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\') {
            std::string_view part = path.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") return false;
            partStart = i + 1;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (c < 0x20 || c == 0x7f || c == '/' || c == ':') return false;
    }
    return true;
}

std::string Resources::relativePathFor(std::string_view path) {
    std::string rel(path);
    for (auto& c : rel)
        if (c == '\\') c = '/';
    return rel;
}

std::shared_ptr<Image> Resources::load(std::string_view path) { return loadImpl(path, false); }
std::shared_ptr<Image> Resources::tryLoad(std::string_view path) { return loadImpl(path, true); }

std::shared_ptr<Image> Resources::loadImpl(std::string_view path, bool quiet) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    // An item slot or thumbnail may hold the empty name: it draws nothing, by design.
    if (path.empty() || path.back() == '\\') return nullptr;
    if (!isSafePath(path)) {
        Log::line("Resources: refused unsafe path \"" + std::string(path) + "\"");
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->name = lastPart(path);
    image->path = std::string(path);

    if (auto view = views_.find(path); view != views_.end()) {
        auto source = loadImpl(view->second.source, quiet);
        if (!source || source->format != ImageFormat::Svg) return nullptr;
        std::string text(source->bytes.begin(), source->bytes.end());
        std::string framed = withViewBox(text, view->second.frame);
        image->format = ImageFormat::Svg;
        image->bytes.assign(framed.begin(), framed.end());
        image->viewBox = view->second.frame;
        image->width = view->second.frame.w;
        image->height = view->second.frame.h;
        cache_.emplace(std::string(path), image);
        return image;
    }

    const std::string base = relativePathFor(path);
    static const std::pair<const char*, ImageFormat> kinds[] = {
        {".svg", ImageFormat::Svg}, {".png", ImageFormat::Png}, {".jpg", ImageFormat::Jpeg}, {".jpeg", ImageFormat::Jpeg}};
    for (const auto& [ext, format] : kinds) {
        auto bytes = reader_->read(base + ext);
        if (!bytes) continue;
        image->format = format;
        image->bytes = std::move(*bytes);
        if (format == ImageFormat::Svg) {
            std::string text(image->bytes.begin(), image->bytes.end());
            if (const char* why = notWholeSvg(text)) {
                // Drawn in part it would look broken; it draws nothing, said once, as a missing one.
                Log::line("Resources: picture \"" + std::string(path) + "\" cannot be drawn: " + why);
                cache_.emplace(std::string(path), nullptr);
                return nullptr;
            }
            image->viewBox = readViewBox(text);
            if (image->viewBox) {
                image->width = image->viewBox->w;
                image->height = image->viewBox->h;
            }
        } else if (format == ImageFormat::Png && image->bytes.size() >= 24) {
            auto be32 = [&](size_t at) {
                return (unsigned(image->bytes[at]) << 24) | (unsigned(image->bytes[at + 1]) << 16) |
                       (unsigned(image->bytes[at + 2]) << 8) | unsigned(image->bytes[at + 3]);
            };
            image->width = static_cast<float>(be32(16));
            image->height = static_cast<float>(be32(20));
        }
        cache_.emplace(std::string(path), image);
        return image;
    }
    if (!quiet) Log::line("Resources: no picture \"" + std::string(path) + "\"");
    return nullptr;
}

void Resources::addFramedView(std::string path, std::string sourcePath, Rect frame) {
    cache_.erase(path);
    views_[std::move(path)] = View{std::move(sourcePath), frame};
}

std::optional<std::string> Resources::readText(std::string_view relativePath) const {
    constexpr std::string_view kScenes = "scenes/";
    if (sceneDir_ && relativePath.substr(0, kScenes.size()) == kScenes) {
        if (auto bytes = sceneDir_->read(relativePath.substr(kScenes.size())))
            return std::string(bytes->begin(), bytes->end());
    }
    auto bytes = reader_->read(relativePath);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
