// AudioSettings: the audio clock and output format of the current world, for scheduling sounds.
#pragma once

class AudioSettings {
public:
    // Seconds of audio output mixed so far (double precision); 0 without an audio service. It
    // advances in device blocks (about 10 ms), so use it to schedule sounds, not to time frames.
    static double DspTime();
    // Output frames per second, or 0 without an audio service.
    static int OutputSampleRate();
};
