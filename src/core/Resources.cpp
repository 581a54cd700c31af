/*
 * Finds pictures and text by name through an asset reader. A picture name is looked up in the
 * cache, then among the framed views, then as a file with one of several extensions, and the
 * result is shared with later callers. A framed view is made by loading its source picture through
 * the same path and rewriting the root tag of the SVG. Text is not cached, and scene files can
 * come from a separate directory set with setSceneDir().
 */
#include "core/Resources.h"

#include <cstdio>

#include "FileAssetReader.h"
#include "core/Log.h"
#include "core/SvgRootTag.h"

namespace engine {

namespace {

// Picture names are divided by backslashes: "ui\icons\gold" gives "gold".
std::string lastPart(std::string_view path) {
    auto pos = path.find_last_of('\\');
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

// The files a picture may be, tried in this order.
constexpr std::pair<const char*, ImageFormat> kPictureFiles[] = {
    {".svg", ImageFormat::Svg}, {".png", ImageFormat::Png}, {".jpg", ImageFormat::Jpeg}, {".jpeg", ImageFormat::Jpeg}};

}  // namespace

Resources::Resources(std::unique_ptr<AssetReader> reader) : reader_(std::move(reader)) {}
Resources::Resources(std::string assetsDir) : Resources(std::make_unique<FileAssetReader>(std::move(assetsDir))) {}
Resources::~Resources() = default;

void Resources::setSceneDir(std::string dir) { sceneDir_ = std::make_unique<FileAssetReader>(std::move(dir)); }

// Accepts names made of non-empty parts divided by single backslashes. Forward slashes, colons,
// control characters and the parts "." and ".." are refused, so "ui\..\gold" fails at its second
// part.
bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '\\') return false;
    size_t partStart = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        // The loop runs one step past the end so that the last part is checked too, and a trailing
        // backslash shows up as an empty part.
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

// Turns a picture name into a file path without its extension, which loadImpl() adds.
std::string Resources::relativePathFor(std::string_view path) {
    std::string rel(path);
    for (auto& c : rel)
        if (c == '\\') c = '/';
    return rel;
}

std::shared_ptr<Image> Resources::load(std::string_view path) { return loadImpl(path, false); }
std::shared_ptr<Image> Resources::tryLoad(std::string_view path) { return loadImpl(path, true); }

std::shared_ptr<Image> Resources::loadImpl(std::string_view path, bool quiet) {
    // A found entry may hold null, which marks a picture already reported as impossible to draw.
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

    // Views come before files, so a view hides a file of the same name.
    if (auto view = views_.find(path); view != views_.end()) {
        auto source = loadImpl(view->second.source, quiet);
        // The view is made by editing SVG text, so a PNG or JPEG source gives nothing. The failure
        // is not cached, and a later request tries again.
        if (!source || source->format != ImageFormat::Svg) return nullptr;
        const Rect& frame = view->second.frame;
        std::string framed = SvgRootTag::withView(source->text(), frame, frame.w, frame.h, SvgRootTag::Aspect::Keep);
        image->format = ImageFormat::Svg;
        image->bytes.assign(framed.begin(), framed.end());
        image->viewBox = view->second.frame;
        image->width = view->second.frame.w;
        image->height = view->second.frame.h;
        cache_.emplace(std::string(path), image);
        return image;
    }

    const std::string base = relativePathFor(path);
    for (const auto& [ext, format] : kPictureFiles) {
        auto bytes = reader_->read(base + ext);
        // The first file that can be read decides, so an SVG is taken even when a PNG of the same
        // name exists.
        if (!bytes) continue;
        image->format = format;
        image->bytes = std::move(*bytes);
        if (format == ImageFormat::Svg) {
            if (const Status whole = SvgRootTag::whole(image->text()); !whole) {
                // Drawn in part it would look broken; it draws nothing, said once, as a missing one.
                Log::line("Resources: picture \"" + std::string(path) + "\" cannot be drawn: " + whole.error());
                // The null entry keeps the message from being logged again on the next request.
                cache_.emplace(std::string(path), nullptr);
                return nullptr;
            }
            image->viewBox = SvgRootTag::viewBox(image->text());
            if (image->viewBox) {
                image->width = image->viewBox->w;
                image->height = image->viewBox->h;
            }
        } else if (format == ImageFormat::Png && image->bytes.size() >= 24) {
            // A PNG starts with an 8-byte signature, then the length and type of its header chunk
            // at 4 bytes apiece, which puts the width at byte 16 and the height at 20, both
            // big-endian. The bytes 00 00 01 00 read as 256. The size check above covers both
            // numbers.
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
    // A missing picture is not cached, so each load() of it looks again and logs again.
    if (!quiet) Log::line("Resources: no picture \"" + std::string(path) + "\"");
    return nullptr;
}

void Resources::addFramedView(std::string path, std::string sourcePath, Rect frame) {
    // loadImpl() asks the cache first, so an old picture under this name would hide the new view.
    // This must also come before the name is moved from.
    cache_.erase(path);
    views_[std::move(path)] = View{std::move(sourcePath), frame};
}

std::optional<std::string> Resources::readText(std::string_view relativePath) const {
    constexpr std::string_view kScenes = "scenes/";
    if (sceneDir_ && relativePath.substr(0, kScenes.size()) == kScenes) {
        // The prefix is cut off, so "scenes/menu.json" is read as "menu.json" in the scene
        // directory. If it is not there, the main reader gets the full path.
        if (auto bytes = sceneDir_->read(relativePath.substr(kScenes.size())))
            return std::string(bytes->begin(), bytes->end());
    }
    auto bytes = reader_->read(relativePath);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
