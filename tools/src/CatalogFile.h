// Reading and writing assets/catalog.json for the asset tools, keeping key order and a
// readable one-item-a-line layout.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace glimmer::tools {

using Json = nlohmann::ordered_json;

// Parses the file; throws std::runtime_error with the reason when it cannot.
Json loadCatalog(const std::string& path);

// Writes the catalogue back: containers deeper than two levels of nesting stay on one line.
void saveCatalog(const std::string& path, const Json& catalog);

// Text form used by saveCatalog (exposed for tests and tools).
std::string formatCatalog(const Json& catalog);

// Path on disk of an item: <assets>/Deco/<folder>/<name>.svg for a folder like "Deco\\dresses\\".
std::string itemPath(const std::string& assetsDir, const std::string& folder, const std::string& name);

// The canvas every picture of a folder is drawn on.
struct Canvas {
    int w, h;
};
Canvas canvasOfFolder(const std::string& folder);

}  // namespace glimmer::tools
