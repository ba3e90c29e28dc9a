// A loadable module that is not the game's sound module: it lacks the
// factory, so loading it must fail at the factory's look-up.
extern "C" __attribute__((visibility("default"))) int mistrada_not_the_factory() { return 0; }
