// SDL_main.h renames main to SDL_main where the platform starts the program itself (Android's
// SDLActivity calls SDL_main in libmain.so); on the desktop it changes nothing.
#include <SDL2/SDL_main.h>

#include "app/App.h"

int main(int argc, char* argv[]) { return app::runGlimmer(argc, argv); }
