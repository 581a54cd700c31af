#pragma once
// Pictures by backslash path ("Deco\dresses\d4"), resolved inside assets/ only and read
// through the platform's AssetReader. One path gives one shared image. A path can also
// name a framed view of another picture (an item's thumbnail), which shares the source file
// rather than a copy of it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ports/AssetReader.h"
#include "ports/Image.h"

namespace engine {

class Resources {
public:
    // Assets read by `reader`.
    explicit Resources(std::unique_ptr<AssetReader> reader);
    // Assets as plain files in a folder (tests, tools).
    explicit Resources(std::string assetsDir);
    ~Resources();

    // The image at path, or nothing (with one log line) for an unsafe or missing path.
    // The empty name loads nothing and logs nothing: it names no resource.
    std::shared_ptr<Image> load(std::string_view path);
    // Loads nothing and logs nothing when the file is missing (for optional pictures).
    std::shared_ptr<Image> tryLoad(std::string_view path);

    // Makes `path` name a view of the SVG at `sourcePath` cropped to `frame` (in the
    // drawing's own units). The image loaded by `path` carries the last part of `path`
    // as its name.
    void addFramedView(std::string path, std::string sourcePath, Rect frame);
    bool hasFramedViews() const { return !views_.empty(); }

    // True when the backslash path is one that may be loaded: relative, no "..", no
    // empty part, no forward slash, no drive letter or colon, no control characters.
    static bool isSafePath(std::string_view path);
    // The asset a safe path names, without extension ("Deco\dresses\d4" -> "Deco/dresses/d4").
    static std::string relativePathFor(std::string_view path);
    // Where the assets are read from (the reader's root).
    const std::string& assetsDir() const { return reader_->root(); }

    // Reads a text file inside assets/ by a relative forward-slash path ("scenes/MainMenu.json").
    std::optional<std::string> readText(std::string_view relativePath) const;
    // Scene files ("scenes/<Name>.json") are looked for in the folder dir first (tests' own
    // scenes, plain files).
    void setSceneDir(std::string dir);


private:
    std::shared_ptr<Image> loadImpl(std::string_view path, bool quiet);
    std::unique_ptr<AssetReader> reader_;
    std::unique_ptr<AssetReader> sceneDir_;
    std::map<std::string, std::shared_ptr<Image>, std::less<>> cache_;
    struct View {
        std::string source;
        Rect frame;
    };
    std::map<std::string, View, std::less<>> views_;
};

}  // namespace engine
