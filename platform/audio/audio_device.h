// IAudioDevice: an output that pulls stereo float frames from an AudioMixer at the mixer's
// sample rate. Back ends: SdlAudioDevice (the sound card, mixing on SDL's audio thread),
// NullAudioDevice (no output; its own thread mixes in real time so the audio clock, scheduled
// sounds and is-playing behave) and DummyAudioDevice (tests: mixes on demand into memory).
// Open and Close are called on the main thread; the mixer must outlive the open device.
#pragma once

class AudioMixer;

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual const char* DeviceName() const = 0;
    // Starts pulling from the mixer. False (with one log line) when the output is unavailable;
    // the device is then closed and may be dropped.
    virtual bool Open(AudioMixer& mixer) = 0;
    // Stops pulling; once it returns, no Mix call is running or will start. Safe to repeat.
    virtual void Close() = 0;
};
