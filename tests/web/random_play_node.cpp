// Random play in the WebAssembly build: the same worlds and invariants as the
// desktop's random play, compiled by emcc and run under node, so that the model
// the browser runs is checked as it is compiled for the browser.
//
//   node --no-experimental-fetch qx_web_random_play.js [STEPS]
#include <cstdio>
#include <cstdlib>

#include "random_play/world.h"

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    int failed = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        qx::test::StepMaker maker(seed);
        qx::test::World world;
        std::string broken;
        for (int i = 0; i < count && broken.empty(); ++i) broken = world.run(maker.next());
        if (!broken.empty()) {
            std::printf("seed %llu broke after %d steps (%s): %s\n", static_cast<unsigned long long>(seed),
                        world.steps, world.lastAction.c_str(), broken.c_str());
            ++failed;
            continue;
        }
        std::printf("seed %llu: %d steps, %d program runs, %d games started, %d won, %d lost, %ld invariant checks\n",
                    static_cast<unsigned long long>(seed), world.steps, world.programRuns, world.gamesStarted,
                    world.gamesWon, world.gamesLost, world.invariantsChecked);
        // A world that never got past the intro checked nothing worth having.
        if (world.gamesStarted == 0 || world.gamesLost == 0) {
            std::printf("seed %llu started no game or lost none\n", static_cast<unsigned long long>(seed));
            ++failed;
        }
    }
    std::printf("%d passed, %d failed\n", 5 - failed, failed);
    return failed == 0 ? 0 : 1;
}
