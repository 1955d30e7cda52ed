#pragma once
// Music written in a small note format (a ".music.json" file) and synthesized to a
// stereo clip at load. A song has a tempo, named instruments (a wave with an
// envelope, vibrato, slide and filters) and tracks that play one instrument each:
//
//   "notes": "[ A2 8 A2 8 E3 8 A2 8 ]x2 | C3+E3+G3 4. r 8"
//
// A note is a pitch (C4, F#3, Bb2, or several joined with + for a chord) or r for a
// rest, followed by its length (1 whole, 2 half, 4 quarter, 8, 16, 32; a dot adds half,
// t makes it a triplet). [ ... ]xN repeats a group; | marks bars and is ignored.
// content/audio/README.md documents every key.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/ClipData.h"
#include "engine/audio/Oscillator.h"

namespace engine {

struct Instrument {
    Wave wave = Wave::Square;
    float duty = 0.5f;
    float attack = 0.005f;  // s
    float decay = 0.1f;     // s, from the peak down to the sustain level
    float sustain = 0.7f;   // level held while the note is down, 0..1
    float release = 0.08f;  // s, to silence after the note ends
    float gate = 0.9f;      // part of the written length the note is held
    float volume = 1.0f;
    float slide = 0.0f;     // octaves per second from the note's start (drums)
    float vibratoDepth = 0.0f;  // semitones
    float vibratoSpeed = 5.0f;  // Hz
    float vibratoDelay = 0.15f; // s before vibrato sets in
    float detune = 0.0f;    // cents; adds a second, detuned oscillator
    float lowPass = 0.0f;   // Hz (0 = off)
    float resonance = 0.0f; // 0..1
    float highPass = 0.0f;  // Hz (0 = off)
};

struct NoteEvent {
    double start = 0;   // beats (quarter notes) from the track start
    double length = 0;  // beats
    std::vector<int> pitches;  // MIDI note numbers (60 = C4)
};

struct SongTrack {
    std::string instrument;
    float volume = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
    int transpose = 0; // semitones
    std::vector<NoteEvent> notes;
    double beats = 0;  // total written length
};

struct Song {
    float tempo = 120.0f;  // quarter notes per minute
    float volume = 0.8f;
    bool loop = true;      // tails wrap to the start so the clip loops seamlessly
    std::map<std::string, Instrument> instruments;
    std::vector<SongTrack> tracks;
    double beats() const;
    double seconds() const { return beats() * 60.0 / tempo; }
};

class MusicSynth {
public:
    /// Parses note text into events; false with the reason (and the token) on error.
    static bool ParseNotes(const std::string& text, std::vector<NoteEvent>& out, double& beats, std::string& error);
    /// MIDI number of a pitch such as "C4", "F#3", "Bb2"; false when it is not one.
    static bool ParsePitch(const std::string& token, int& midi);
    static bool Parse(const std::string& json, Song& out, std::vector<std::string>& problems);
    /// Renders stereo samples.
    static ClipData Render(const Song& song, int sampleRate = 44100);
    static bool RenderText(const std::string& json, ClipData& out, std::vector<std::string>& problems);
};

}  // namespace engine
