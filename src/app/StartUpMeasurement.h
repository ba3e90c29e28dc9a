#pragma once

namespace mistrada {

class DeferredBackend;
class FormView;
struct LaunchOptions;

// For the benchmarks that time start-up from outside: when the options ask
// for it, the program says "first frame" on standard output as soon as its
// first frame is on the screen, or "first sound" as soon as the title
// music's first sound goes to the audio device, and leaves ("no frame" or
// "no sound" after ten seconds without). Nothing at all otherwise.
void MeasureStartUpIfAsked(const LaunchOptions& options, FormView& view, DeferredBackend& sound);

}  // namespace mistrada
