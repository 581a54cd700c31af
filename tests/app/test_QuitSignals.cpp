// A loop asleep until input with no time limit wakes for SIGTERM: the signal arrives as an
// SDL quit event.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "app/QuitSignals.h"

TEST(QuitSignals, ASignalWakesALoopWaitingForInput) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        const app::QuitSignals signals;
        EXPECT_FALSE(app::QuitSignals::raised());
        std::thread sender([] {
            SDL_Delay(50);
            std::raise(SIGTERM);
        });
        SDL_Event e{};
        // The limit only keeps a broken build from hanging here; a working one wakes at once.
        const bool woke = SDL_WaitEventTimeout(&e, 10000) == 1;
        sender.join();
        EXPECT_TRUE(woke);
        EXPECT_EQ(e.type, Uint32(SDL_QUIT));
        EXPECT_TRUE(app::QuitSignals::raised());
    }
    SDL_Quit();
}
