// `glimmer` with the demo scene's test-only controller registered: everything else is the
// real executable's code (options, start-up, frame loop, autoplay driver).
#include "DemoController.h"
#include "app/App.h"

int main(int argc, char** argv) { return app::runGlimmer(argc, argv, {}, demo::DemoController::registerType); }
