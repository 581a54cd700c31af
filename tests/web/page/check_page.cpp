// The browser build's check page. A worker thread rasterizes an SVG with SDL_image, SDL_ttf
// draws a line of text beside it through SDL's renderer, and SQLite counts the page's runs in
// a store the browser keeps in IndexedDB. The title tells the harness how it went:
// "ready runs=N" once the picture is on the canvas and the store is back in IndexedDB, or
// "failed: WHY".
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <sqlite3.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr SDL_Rect kPictureRect{40, 40, 280, 280};
constexpr int kTextX = 340;
constexpr int kTextY = 156;

struct Page {
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    std::vector<char> svg;
    std::thread worker;
    std::atomic<SDL_Surface*> picture{nullptr};
    std::atomic<bool> rasterized{false};
    int runs = 0;
};

Page page;

void fail(const std::string& why) {
    emscripten_cancel_main_loop();
    EM_ASM({ document.title = "failed: " + UTF8ToString($0); }, why.c_str());
}

std::vector<char> readFile(const char* path) {
    std::vector<char> bytes;
    if (SDL_RWops* rw = SDL_RWFromFile(path, "rb")) {
        bytes.resize(static_cast<size_t>(SDL_RWsize(rw)));
        if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
        SDL_RWclose(rw);
    }
    return bytes;
}

// Counts this run in the store: the number of runs so far, this one included, or 0 when the
// store could not be read or written.
int countRun(const char* path) {
    sqlite3* db = nullptr;
    int runs = 0;
    if (sqlite3_open(path, &db) == SQLITE_OK &&
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (k TEXT PRIMARY KEY, v INTEGER NOT NULL)", nullptr, nullptr,
                     nullptr) == SQLITE_OK) {
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT v FROM kv WHERE k = 'runs'", -1, &read, nullptr) == SQLITE_OK) {
            runs = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int(read, 0) : 0;
            sqlite3_finalize(read);
            const std::string write = "INSERT OR REPLACE INTO kv (k, v) VALUES ('runs', " + std::to_string(runs + 1) +
                                      ")";
            runs = sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? runs + 1 : 0;
        }
    }
    sqlite3_close(db);
    return runs;
}

SDL_Texture* texture(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(page.renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// One frame a display refresh until the worker is done; then the picture is drawn once and
// the store handed back to IndexedDB.
void frame() {
    if (!page.rasterized) return;
    page.worker.join();
    SDL_Surface* picture = page.picture;
    if (picture == nullptr) return fail("the SVG did not rasterize");
    SDL_Surface* line = TTF_RenderUTF8_Blended(page.font, "Glimmer Squad", SDL_Color{255, 255, 255, 255});
    if (line == nullptr) return fail(std::string("the text did not render: ") + TTF_GetError());
    SDL_SetRenderDrawColor(page.renderer, 0x1b, 0x14, 0x30, 255);
    SDL_RenderClear(page.renderer);
    SDL_Texture* pictureTexture = texture(picture);
    SDL_RenderCopy(page.renderer, pictureTexture, nullptr, &kPictureRect);
    int textW = 0, textH = 0;
    SDL_Texture* textTexture = texture(line);
    SDL_QueryTexture(textTexture, nullptr, nullptr, &textW, &textH);
    const SDL_Rect textRect{kTextX, kTextY, textW, textH};
    SDL_RenderCopy(page.renderer, textTexture, nullptr, &textRect);
    SDL_RenderPresent(page.renderer);
    SDL_DestroyTexture(pictureTexture);
    SDL_DestroyTexture(textTexture);
    emscripten_cancel_main_loop();
    EM_ASM(
        {
            FS.syncfs(
                false, function(err) {
                    document.title = err ? "failed: IndexedDB did not take the store" : "ready runs=" + $0;
                });
        },
        page.runs);
}

}  // namespace

// Called once the store's folder is read back from IndexedDB (ok: 1) or could not be (0).
extern "C" EMSCRIPTEN_KEEPALIVE void check_start(int ok) {
    if (!ok) return fail("IndexedDB could not be read");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return fail(SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("check", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                          0);
    page.renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (page.renderer == nullptr) return fail(SDL_GetError());
    page.font = TTF_OpenFont("/assets/font.ttf", 34);
    if (page.font == nullptr) return fail(TTF_GetError());
    page.runs = countRun("/data/check.sqlite3");
    if (page.runs == 0) return fail("the store could not count this run");
    // The worker reads only memory: the file system answers on the main thread alone.
    page.svg = readFile("/assets/picture.svg");
    if (page.svg.empty()) return fail("no picture.svg");
    page.worker = std::thread([] {
        SDL_RWops* rw = SDL_RWFromConstMem(page.svg.data(), static_cast<int>(page.svg.size()));
        page.picture = IMG_LoadSizedSVG_RW(rw, kPictureRect.w, kPictureRect.h);
        SDL_RWclose(rw);
        page.rasterized = true;
    });
    emscripten_set_main_loop(frame, 0, 0);
}

int main() {
    EM_ASM({
        FS.mkdir("/data");
        FS.mount(IDBFS, {}, "/data");
        FS.syncfs(
            true, function(err) { Module.ccall("check_start", null, ["number"], [err ? 0 : 1]); });
    });
    return 0;
}
