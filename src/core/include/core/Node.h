#pragma once
// A node of the scene tree: name, parent, ordered children, active flag, a rectangle in
// the 1920×1080 design space relative to its parent's top-left corner, and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Component.h"
#include "ports/Geometry.h"

namespace engine {

class Engine;

class Node {
public:
    explicit Node(std::string name = {});
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Engine* engine() const { return engine_; }

    // Active flag of this node; activeInHierarchy also needs every ancestor active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Layout relative to the parent's top-left corner, before scaling.
    const Rect& localRect() const { return rect_; }
    void setLocalRect(const Rect& r) { rect_ = r; }
    void setLocalPosition(Vec2 topLeft) {
        rect_.x = topLeft.x;
        rect_.y = topLeft.y;
    }
    float scale() const { return scale_; }
    void setScale(float s) { scale_ = s; }
    // How much bigger or smaller the node and its subtree are drawn than they are laid out,
    // about the node's centre: a button's press or hover shown. It moves nothing, changes no
    // rectangle the pointer meets, and is drawn from the pictures the node rests with.
    float drawnScale() const { return drawnScale_; }
    void setDrawnScale(float s) { drawnScale_ = s; }
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    float worldAlpha() const;
    float worldScale() const;
    // The rectangle on screen in design space, with the ancestors' offsets and scales.
    Rect worldRect() const;
    // The world position is the centre of the world rectangle measured from the centre of
    // the design space (960, 540), y down, so the middle of the screen is the zero position
    // on every screen. z is kept for callers that store three coordinates and is 0 here.
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);

    // Children clip their drawing and hit-testing to this node's rectangle.
    bool clipsChildren() const { return clip_; }
    void setClipsChildren(bool on) { clip_ = on; }
    // The node and its subtree are drawn as one picture of the node's rectangle (cut to it),
    // kept by the renderer while none of it changes: for a still subtree of many overlapping
    // layers, such as a gallery thumbnail, that scrolls or sits under moving things.
    bool cachedAsPicture() const { return cachePicture_; }
    void setCachedAsPicture(bool on) { cachePicture_ = on; }

    // Adds a child at the end; the node takes ownership.
    Node* addChild(std::unique_ptr<Node> child);
    std::unique_ptr<Node> detachChild(Node* child);

    // Direct child by name; `find` logs when missing, `findOrNull` is silent.
    Node* findChild(std::string_view name) const;
    // Path "a/b/c" of direct children from this node.
    Node* find(std::string_view path) const;
    Node* findOrNull(std::string_view path) const;
    // First descendant (depth first, tree order) with that name.
    Node* findDescendant(std::string_view name) const;
    std::string path() const;  // from the scene root, for log lines

    template <class T> T* add(std::unique_ptr<T> c) {
        T* raw = c.get();
        addComponent(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    template <class T> void getAllInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->getAllInChildren<T>(out);
    }

    // Marks the node to be destroyed: it leaves the tree at once (onDisable runs) and its
    // components' onDestroy runs at the end of the frame.
    void destroy();
    bool destroyed() const { return destroyed_; }

    // A deep copy of this node with its components and children, not yet in a tree.
    // References between nodes inside the copied tree point at the copies.
    std::unique_ptr<Node> cloneTree() const;

private:
    // The world rectangle, and in `scale` the world scale it was laid out with.
    Rect worldRect(float& scale) const;
    friend class Engine;
    friend class Component;
    void attach(Engine* engine);
    void propagateActive(bool wasActive);

    std::string name_;
    Node* parent_ = nullptr;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Rect rect_{0, 0, 0, 0};
    float scale_ = 1.0f;
    float drawnScale_ = 1.0f;
    float alpha_ = 1.0f;
    bool active_ = true;
    bool clip_ = false;
    bool cachePicture_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
