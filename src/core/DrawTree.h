#pragma once
// Drawing a tree: an active node's components, then its children in order, cut to the node
// where it clips them, and shown at the node's drawn scale (Node::drawnScale()). What cannot
// show within half a screen of it is left out: the children of a clipping node far off the
// screen, the cells a grid names as away from it (Component::childrenIn), a picture-cached
// node the renderer needs nothing of.
#include "core/Node.h"

namespace engine {

class Renderer;

void drawTree(Node& n, Renderer& r);

}  // namespace engine
