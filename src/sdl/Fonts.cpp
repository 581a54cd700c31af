#include "sdl/Fonts.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <iterator>
#include <strings.h>
#include <sys/stat.h>

#include "core/Context.h"
#include "core/Log.h"

namespace platform {

namespace {

// The file of the installed face of that family and weight, or the empty text when
// fontconfig's best match is some other family.
std::string matchFace(const char* family, int weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* got = nullptr;
        FcChar8* path = nullptr;
        int gotWeight = 0;
        if (FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
            strcasecmp(reinterpret_cast<const char*>(got), family) == 0 &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetInteger(match, FC_WEIGHT, 0, &gotWeight) == FcResultMatch &&
            (weight < FC_WEIGHT_BOLD || gotWeight >= FC_WEIGHT_DEMIBOLD))
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

bool isFile(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

Fonts& Fonts::get() { return engine::Context::current().get<Fonts>(); }

Fonts::~Fonts() {
    // After TTF_Quit the faces are gone with the library: there is nothing left to close.
    if (TTF_WasInit()) closeAll();
}

void Fonts::find() {
    if (searched_) return;
    searched_ = true;
    // Where Debian's fonts-quicksand puts the two faces (what fontconfig answers there).
    // Starting fontconfig reads its whole configuration and every font cache, most of a
    // headless start-up's text cost, so it is asked only when these are not there.
    constexpr const char* kQuicksandRegular = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";
    constexpr const char* kQuicksandBold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    if (isFile(kQuicksandRegular) && isFile(kQuicksandBold)) {
        regular_ = kQuicksandRegular;
        bold_ = kQuicksandBold;
        return;
    }
    if (!FcInit()) {
        engine::Log::line("Text: fontconfig could not start; no font, text is not drawn");
        return;
    }
    for (const char* family : {"Quicksand", "DejaVu Sans"}) {
        regular_ = matchFace(family, FC_WEIGHT_REGULAR);
        if (regular_.empty()) continue;
        bold_ = matchFace(family, FC_WEIGHT_BOLD);
        synthesizeBold_ = bold_.empty();
        if (synthesizeBold_) bold_ = regular_;
        return;
    }
    engine::Log::line("Text: no font found (Quicksand or DejaVu Sans); text is not drawn");
}

bool Fonts::available() {
    find();
    return !regular_.empty();
}

TTF_Font* Fonts::font(bool bold, int pixelSize) {
    if (!available() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, 1000);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    if (open_.size() >= 48) closeAll();  // sizes that animate would otherwise pile up
    const std::string& file = bold ? bold_ : regular_;
    TTF_Font* f = nullptr;
    if (const auto* data = fileData(file))
        f = TTF_OpenFontRW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1, pixelSize);
    else SDL_SetError("cannot read the file");
    if (!f) {
        engine::Log::line("Text: could not open font \"" + file + "\": " + TTF_GetError());
        regular_.clear();  // one line, then no more attempts
        return nullptr;
    }
    if (bold && synthesizeBold_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    open_[key] = f;
    return f;
}

const std::vector<unsigned char>* Fonts::fileData(const std::string& file) {
    if (auto it = data_.find(file); it != data_.end()) return &it->second;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    return &data_.emplace(file, std::move(bytes)).first->second;
}

void Fonts::closeAll() {
    for (auto& [key, f] : open_) TTF_CloseFont(f);
    open_.clear();
}

}  // namespace platform
