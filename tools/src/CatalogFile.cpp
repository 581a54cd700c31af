#include "CatalogFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace glimmer::tools {

Json loadCatalog(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    try {
        return Json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

namespace {

// Nesting height: 0 for a scalar, 1 for a container of scalars, and so on.
int height(const Json& v) {
    if (!v.is_structured()) return 0;
    int h = 0;
    for (const auto& child : v) h = std::max(h, height(child));
    return h + 1;
}

// Containers that nest three levels or more are spread over lines; smaller ones (an item, a
// character, a frame) stay on one line.
void write(std::ostringstream& out, const Json& v, int depth, int indent) {
    const bool multiline = depth < 99 && height(v) >= 3;
    if (!multiline) {
        if (v.is_object()) {
            out << "{";
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                out << (first ? "" : ", ") << Json(it.key()).dump() << ": ";
                write(out, it.value(), 99, indent);
                first = false;
            }
            out << "}";
        } else if (v.is_array()) {
            out << "[";
            for (size_t i = 0; i < v.size(); ++i) {
                out << (i ? ", " : "");
                write(out, v[i], 99, indent);
            }
            out << "]";
        } else {
            out << v.dump();
        }
        return;
    }
    const std::string pad(indent + 2, ' ');
    const std::string close(indent, ' ');
    if (v.is_object()) {
        out << "{\n";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            out << pad << Json(it.key()).dump() << ": ";
            write(out, it.value(), depth + 1, indent + 2);
            out << (i + 1 < v.size() ? ",\n" : "\n");
        }
        out << close << "}";
    } else {
        out << "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out << pad;
            write(out, v[i], depth + 1, indent + 2);
            out << (i + 1 < v.size() ? ",\n" : "\n");
        }
        out << close << "]";
    }
}

}  // namespace

std::string formatCatalog(const Json& catalog) {
    std::ostringstream out;
    write(out, catalog, 0, 0);
    out << "\n";
    return out.str();
}

void saveCatalog(const std::string& path, const Json& catalog) {
    const std::string text = formatCatalog(catalog);
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + tmp);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot replace " + path);
}

std::string itemPath(const std::string& assetsDir, const std::string& folder, const std::string& name) {
    std::string rel = folder;
    for (char& c : rel)
        if (c == '\\') c = '/';
    return assetsDir + "/" + rel + name + ".svg";
}

Canvas canvasOfFolder(const std::string& folder) {
    if (folder == "Deco\\extrass\\") return {200, 200};
    if (folder == "Deco\\bg\\") return {1920, 1080};
    return {600, 1200};
}

}  // namespace glimmer::tools
