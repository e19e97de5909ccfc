// Builds the factory banks that the plug-in carries: 512 programs and 128 combos of
// the project's own sounds, in the data file layout with byte 0 = 00.
//
// The output depends on nothing but this source, so every build makes the same
// image. Usage: zentrel_factorygen <output file>

#include "core/synthlink/ParamTables.h"
#include "core/model/SoundRecords.h"
#include "core/model/TetraDataFile.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Program parameters of one layer.
enum Param : int
{
    // Byte offsets within a layer. The explicit values jump over parameters the generator never
    // names, and each writer below addresses its group from the first member, so LFO 4 (k = 3)
    // starts at 42 + 15 = 57.
    osc1Freq = 0, osc1Fine, osc1Shape, osc1Glide, osc1Key, osc1Sub,
    osc2Freq, osc2Fine, osc2Shape, osc2Glide, osc2Key, osc2Sub,
    syncOn, glideMode, oscSlop, bendRange, oscMix, noiseLevel, feedbackVol, feedbackGain,
    cutoff, resonance, filterKeyAmt, audioMod, fourPole, filterEnvAmt, filterVelAmt,
    filterDelay, filterAttack, filterDecay, filterSustain, filterRelease,
    vcaLevel, vcaEnvAmt, vcaVelAmt, vcaDelay, vcaAttack, vcaDecay, vcaSustain, vcaRelease,
    panSpread, volume,
    lfo1Freq, lfo1Shape, lfo1Amt, lfo1Dest, lfo1Sync,           // LFO k at 42 + 5k
    env3Dest = 62, env3Amt, env3Vel, env3Delay, env3Attack, env3Decay, env3Sustain, env3Release, env3Repeat,
    mod1Src = 71,                                                // slot i at 71 + 3i
    modWheelAmt = 83, modWheelDest, pressureAmt, pressureDest, breathAmt, breathDest,
    velocityAmt, velocityDest, footAmt, footDest,
    unisonMode = 93, unisonAssign, unisonOn, pushNote, pushVel, pushMode,
    splitPoint = 99, layerMode, tempo, clockDivide, arpMode, arpOn, seqTrigger, seqOn,
    seq1Dest = 107,
    assign1 = 111,
    category = 117,
    seqSteps = 120,
};

// Modulation destinations and sources.
enum Dest : int { dOff = 0, dOsc1Freq, dOsc2Freq, dOscAllFreq, dOscMix, dNoise, dOsc1PW, dOsc2PW, dOscAllPW,
                  dCutoff, dResonance, dAudioMod, dVca, dPan, dLfo1Freq = 14, dLfo1Amt = 19, dEnv1Amt = 24,
                  dFeedbackVol = 44 };
enum Src : int { sOff = 0, sSeq1, sSeq2, sSeq3, sSeq4, sLfo1, sLfo2, sLfo3, sLfo4, sFilterEnv, sAmpEnv,
                 sEnv3, sBend, sModWheel, sPressure, sBreath, sFoot, sExpression, sVelocity, sNote, sNoise };

// Oscillator shape codes: the noise sound uses 0, codes 1 to 3 are fixed waves, and from 4 up the
// value is a pulse whose width is added to 4.
constexpr int saw = 1, tri = 2, sawTri = 3;
// pulse (50) stores 54, and pulse (30 + v) follows the sound's variation: 22..38 becomes 26..42.
constexpr int pulse (int width) { return 4 + width; }       // width 0..99, 50 is square
// Turns a signed amount into a byte: -127 becomes 0, 0 becomes 127 and 127 becomes 254. Layer::set
// keeps any overshoot within 0..255.
constexpr int bipolar (int v) { return 127 + v; }            // amounts shown as -127..127

// A small deterministic generator (the standard library's distributions are not
// the same everywhere).
struct Random
{
    uint32_t state;

    // Scrambles the seed, so neighbouring seeds such as those of programs 1 and 2 start from
    // states far apart.
    explicit Random (uint32_t seed) : state (seed * 2654435761u + 12345u) {}

    // A 32-bit xorshift step with shifts 13, 17 and 5. Each call advances the one shared state, so
    // the order of calls fixes every later value.
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // Inclusive on both ends: between (-8, 8) takes next() modulo 17 and gives -8..8.
    int between (int lo, int hi) { return lo + (int) (next() % (uint32_t) (hi - lo + 1)); }
    // chance (50) is true for the 50 outcomes 0..49 out of 100.
    bool chance (int percent)    { return between (0, 99) < percent; }
};

// A view onto one layer's bytes inside a record owned elsewhere. The buffer must outlive it and
// cover every offset written.
class Layer
{
public:
    explicit Layer (uint8_t* bytesToUse) : bytes (bytesToUse) {}

    // Every write is clamped to one byte, so a variation that pushes a value below 0 stores 0
    // instead of wrapping to 255.
    void set (int p, int v) { bytes[p] = (uint8_t) std::max (0, std::min (255, v)); }
    int get (int p) const   { return bytes[p]; }

    // Index 0 is oscillator 1 and any other index is oscillator 2. Glide is cleared here and
    // keyboard tracking is set to 1.
    void osc (int index, int note, int fine, int shape, int sub = 0)
    {
        const int base = index == 0 ? osc1Freq : osc2Freq;
        set (base, note); set (base + 1, fine); set (base + 2, shape); set (base + 3, 0); set (base + 4, 1); set (base + 5, sub);
    }

    // Also fixes filter velocity at 30 and filter delay at 0. envAmt is signed and goes through
    // bipolar, so 40 is stored as 167. Callers that want another velocity set filterVelAmt after
    // this call.
    void filter (int freq, int res, int envAmt, int a, int d, int s, int r, int keyAmt = 64, bool fourPoles = true)
    {
        set (cutoff, freq); set (resonance, res); set (filterKeyAmt, keyAmt); set (fourPole, fourPoles ? 1 : 0);
        set (filterEnvAmt, bipolar (envAmt)); set (filterVelAmt, 30);
        set (filterDelay, 0); set (filterAttack, a); set (filterDecay, d); set (filterSustain, s); set (filterRelease, r);
    }

    // The amplifier level is zeroed and its envelope amount set to 127, so loudness follows the
    // envelope. vel is stored unchanged.
    void amp (int a, int d, int s, int r, int vel = 40)
    {
        set (vcaLevel, 0); set (vcaEnvAmt, 127); set (vcaVelAmt, vel);
        set (vcaDelay, 0); set (vcaAttack, a); set (vcaDecay, d); set (vcaSustain, s); set (vcaRelease, r);
    }

    // k counts from 0, so lfo (1, ...) writes LFO 2 at bytes 47..51.
    void lfo (int k, int freq, int shape, int amount, int dest, bool keySync = false)
    {
        const int base = lfo1Freq + 5 * k;
        set (base, freq); set (base + 1, shape); set (base + 2, amount); set (base + 3, dest); set (base + 4, keySync ? 1 : 0);
    }

    // Envelope 3's velocity and delay are zeroed, and its amount is signed like the filter
    // envelope's.
    void env3 (int dest, int amount, int a, int d, int s, int r, bool repeat = false)
    {
        set (env3Dest, dest); set (env3Amt, bipolar (amount)); set (env3Vel, 0);
        set (env3Delay, 0); set (env3Attack, a); set (env3Decay, d); set (env3Sustain, s); set (env3Release, r);
        set (env3Repeat, repeat ? 1 : 0);
    }

    // Mod slot i holds source, signed amount and destination at 71 + 3i .. 73 + 3i, so slot 0 uses
    // bytes 71, 72 and 73.
    void mod (int slot, int src, int amount, int dest)
    {
        set (mod1Src + 3 * slot, src); set (mod1Src + 3 * slot + 1, bipolar (amount)); set (mod1Src + 3 * slot + 2, dest);
    }

    // Widens each char into a char32_t one at a time, which keeps ASCII names intact.
    // SoundName::write places them at the layer's name offset.
    void name (const std::string& text)
    {
        std::u32string t (text.begin(), text.end());
        SoundName::write (bytes + SoundName::offset, t);
    }

private:
    uint8_t* bytes;
};

// The common ground of every sound: two oscillators a fifth of an octave apart in
// mix, keyboard tracking, wheel vibrato, velocity on the filter, tempo 120.
void initLayer (Layer& l)
{
    // Both oscillators play note 36 with the same saw shape and differ only in fine value, 50
    // against 53.
    l.osc (0, 36, 50, saw);
    l.osc (1, 36, 53, saw);
    l.set (glideMode, 0); l.set (oscSlop, 1); l.set (bendRange, 2); l.set (oscMix, 64);
    l.filter (80, 10, 40, 0, 50, 60, 30);
    l.amp (0, 60, 110, 30);
    l.set (panSpread, 20); l.set (volume, 110);
    // All four LFOs start idle: frequency 80, amount 0, no destination. LFO 1 then points at the
    // pitch of both oscillators, still with amount 0.
    for (int k = 0; k < 4; ++k)
        l.lfo (k, 80, 0, 0, dOff);
    l.lfo (0, 70, 0, 0, dOscAllFreq);
    l.env3 (dOff, 0, 0, 40, 0, 20);
    // The wheel adds to LFO 1's amount with bipolar (20) = 147, so that LFO's pitch modulation
    // comes in only as the wheel moves. Pressure goes to the cutoff.
    l.set (modWheelAmt, bipolar (20)); l.set (modWheelDest, dLfo1Amt);
    l.set (pressureAmt, bipolar (30)); l.set (pressureDest, dCutoff);
    l.set (breathAmt, bipolar (0)); l.set (breathDest, dOff);
    l.set (velocityAmt, bipolar (0)); l.set (velocityDest, dOff);
    l.set (footAmt, bipolar (0)); l.set (footDest, dOff);
    l.set (pushNote, 60); l.set (pushVel, 100); l.set (splitPoint, 60);
    l.set (tempo, 120); l.set (clockDivide, 2); l.set (arpMode, 0);
    // The assign slots hold parameter numbers, not values: 20 (cutoff), 21 (resonance), 25 (filter
    // envelope amount) and 39 (amplifier release).
    l.set (assign1, cutoff); l.set (assign1 + 1, resonance); l.set (assign1 + 2, filterEnvAmt); l.set (assign1 + 3, vcaRelease);
}

void sequence (Layer& l, Random& rnd, int track, int dest, int low, int high, bool melodic)
{
    // Scale degrees, doubled when stored: with low 0 a melodic step is one of 0, 6, 10, 14, 20,
    // 24, 30 or 38.
    static constexpr int scale[] = { 0, 3, 5, 7, 10, 12, 15, 19 };
    l.set (seq1Dest + track, dest);

    for (int s = 0; s < 16; ++s)
    {
        // Melodic tracks use high only as a ceiling, applied by min (high, v), while other tracks
        // draw evenly from low..high. Each step takes exactly one random draw either way.
        const int v = melodic ? low + 2 * scale[rnd.between (0, 7)] : rnd.between (low, high);
        l.set (seqSteps + 16 * track + s, std::min (high, v));
    }
}

// The sound of one category, with its variation.
void shapeSound (Layer& l, int cat, Random& rnd)
{
    // One variation in -8..8 is drawn first and reused by each case: v = -5 gives keys a cutoff of
    // 55 and a filter decay of 50.
    const int v = rnd.between (-8, 8);

    // Each case overrides only what differs from initLayer. The number of draws differs per case,
    // and programName draws from the same generator afterwards, so adding or removing a draw here
    // changes names as well as sounds.
    switch (cat)
    {
        case 0:  // not assigned: plain starting points
            l.osc (1, 36, 50 + rnd.between (0, 6), rnd.chance (50) ? saw : pulse (50));
            l.filter (90 + v, 5, 30, 0, 50, 70, 30);
            break;
        case 1:  // keys
            l.osc (0, 36, 50, rnd.chance (50) ? tri : pulse (30 + v));
            l.osc (1, 48, 51, sawTri);
            l.set (oscMix, 40);
            l.filter (60 + v, 5, 50, 0, 55 + v, 40, 40);
            l.amp (0, 70 + v, 50, 45);
            // Set after filter(), which would otherwise put velocity back to 30.
            l.set (filterVelAmt, 70);
            break;
        case 2:  // organs
            l.osc (0, 36, 50, pulse (50));
            l.osc (1, 48, 50, pulse (50), 60);
            l.filter (110 + v, 0, 0, 0, 0, 127, 10, 127, false);
            l.amp (0, 0, 127, 12);
            l.lfo (0, 95, 0, 6, dOscAllFreq);
            break;
        case 3:  // strings
            l.osc (0, 36, 46, saw);
            l.osc (1, 36, 55, saw);
            l.filter (75 + v, 8, 20, 40, 60, 90, 60, 80, false);
            l.amp (45 + v, 60, 115, 65);
            l.lfo (1, 30, 0, 20, dOscAllPW);
            break;
        case 4:  // soft lead
            l.osc (0, 48, 50, tri);
            l.osc (1, 48, 54, sawTri);
            // Set after osc(), which clears glide.
            l.set (osc1Glide, 30); l.set (osc2Glide, 30);
            l.filter (70 + v, 20, 25, 5, 60, 90, 30);
            l.set (unisonOn, 1); l.set (unisonMode, 0); l.set (unisonAssign, 4);
            break;
        case 5:  // bright lead
            l.osc (0, 48, 50, saw);
            l.osc (1, 48, 56, saw);
            l.filter (120 + v, 25, 30, 0, 50, 100, 25);
            l.set (unisonOn, 1); l.set (unisonMode, 2); l.set (unisonAssign, 4);
            break;
        case 6:  // resonant lead
            l.osc (0, 48, 50, saw);
            l.osc (1, 36, 50, pulse (40));
            l.filter (65 + v, 95, 60, 0, 55, 50, 30);
            break;
        case 7:  // sync
            l.osc (0, 36, 50, saw);
            l.osc (1, 55 + rnd.between (0, 12), 50, saw);
            l.set (syncOn, 1); l.set (oscMix, 110);
            l.env3 (dOsc2Freq, 60 + v, 0, 70, 20, 40);
            l.filter (115, 15, 10, 0, 50, 100, 30);
            break;
        case 8:  // soft bass
            l.osc (0, 24, 50, tri, 90);
            l.osc (1, 24, 52, sawTri);
            l.filter (45 + v, 15, 30, 0, 45, 50, 20, 40);
            l.amp (0, 50, 110, 15);
            break;
        case 9:  // bright bass
            l.osc (0, 24, 50, saw);
            l.osc (1, 24, 54, pulse (30));
            l.filter (70 + v, 20, 70, 0, 40, 30, 20, 40);
            l.amp (0, 55, 100, 15);
            break;
        case 10: // resonant bass
            l.osc (0, 24, 50, saw);
            l.osc (1, 12, 50, pulse (50));
            l.filter (35 + v, 100, 80, 0, 35 + v, 10, 15, 30);
            l.amp (0, 45, 90, 12);
            break;
        case 11: // sub bass
            l.osc (0, 12, 50, tri, 127);
            l.osc (1, 24, 50, tri);
            l.set (oscMix, 30);
            l.filter (40 + v, 0, 10, 0, 40, 80, 20, 20);
            l.amp (0, 50, 120, 20);
            break;
        case 12: // brass
            l.osc (0, 36, 48, saw);
            l.osc (1, 36, 53, saw);
            l.filter (50 + v, 10, 70, 25, 60, 70, 35);
            l.amp (15, 60, 110, 35);
            l.set (filterVelAmt, 60);
            break;
        case 13: // instruments: breathy, plucked or blown
            l.osc (0, 48, 50, tri);
            l.osc (1, 60, 50, pulse (15 + v));
            l.set (noiseLevel, 25);
            l.filter (80 + v, 30, 30, 10, 50, 70, 30, 100);
            l.amp (10, 60, 100, 35);
            l.lfo (0, 75, 0, 12, dOscAllFreq, true);
            break;
        case 14: // evolution
            l.osc (0, 36, 47, sawTri);
            l.osc (1, 43, 53, pulse (30));
            l.filter (55 + v, 40, 20, 90, 110, 80, 90, 64, false);
            l.amp (80, 110, 120, 90);
            l.lfo (1, 12, 0, 60, dCutoff);
            l.lfo (2, 8, 4, 40, dOsc2PW);
            break;
        case 15: // motion
            l.osc (0, 36, 50, saw);
            l.osc (1, 48, 52, pulse (40));
            l.filter (60 + v, 60, 20, 0, 60, 90, 40);
            l.lfo (0, 158, 2, 80, dCutoff, true);    // synced to the clock
            l.lfo (1, 60, 3, 40, dPan);
            break;
        case 16: // synth
            l.osc (0, 36, 50, pulse (20 + v));
            l.osc (1, 43, 52, saw);
            l.filter (85 + v, 35, 45, 0, 60, 60, 35);
            l.mod (0, sLfo2, 20, dOsc1PW);
            l.lfo (1, 40, 0, 0, dOff);
            break;
        case 17: // vox
            l.osc (0, 48, 49, pulse (20));
            l.osc (1, 48, 52, pulse (35));
            l.filter (70 + v, 70, 15, 30, 70, 90, 50, 90, false);
            l.amp (30, 70, 110, 50);
            l.lfo (0, 74, 0, 10, dOscAllFreq, true);
            l.lfo (1, 20, 0, 25, dResonance);
            break;
        case 18: // bells
            l.osc (0, 60, 50, tri);
            // Oscillator 2 sits 19 to 24 steps above oscillator 1's 60, with fine value 43.
            l.osc (1, 60 + 19 + rnd.between (0, 5), 43, tri);
            l.set (audioMod, 0);
            l.filter (120 + v, 0, 10, 0, 90, 0, 80, 127, false);
            l.amp (0, 95 + v, 0, 85);
            l.env3 (dAudioMod, 50, 0, 50, 0, 40);
            break;
        case 19: // harmonics
            l.osc (0, 36, 50, pulse (10));
            l.osc (1, 48, 50, pulse (80));
            l.filter (100 + v, 20, 10, 0, 60, 100, 40);
            l.lfo (0, 30, 0, 70, dOscAllPW);
            l.lfo (1, 43, 0, 50, dOsc2PW);
            break;
        case 20: // sequence
            l.osc (0, 36, 50, saw);
            l.osc (1, 36, 55, pulse (40));
            l.filter (60 + v, 50, 50, 0, 40, 20, 20);
            l.amp (0, 40, 60, 20);
            // Tracks 1 and 2 are filled below: pitch as melodic steps, and cutoff drawn from
            // 20..110.
            l.set (seqOn, 1); l.set (seqTrigger, 0); l.set (clockDivide, 6);
            sequence (l, rnd, 0, dOscAllFreq, 0, 120, true);
            sequence (l, rnd, 1, dCutoff, 20, 110, false);
            break;
        case 21: // percussion
            l.osc (0, 36 + rnd.between (0, 24), 50, tri);
            l.osc (1, 24, 50, sawTri);
            l.set (noiseLevel, 90);
            l.filter (90 + v, 30, 60, 0, 25 + v, 0, 20, 64);
            l.amp (0, 30 + v, 0, 25);
            l.env3 (dOscAllFreq, 50, 0, 15, 0, 10);
            break;
        case 22: // noise
            l.osc (0, 36, 50, 0);
            l.osc (1, 36, 50, 0);
            l.set (noiseLevel, 127);
            l.filter (50 + v, 110, 60, 40, 90, 40, 80, 90);
            l.amp (20, 90, 80, 70);
            l.lfo (0, 20, 0, 50, dCutoff);
            break;
        case 23: // sound effects
            l.osc (0, 48, 50, saw);
            l.osc (1, 60, 50, pulse (50));
            l.set (noiseLevel, 30);
            l.env3 (dOscAllFreq, 90, 0, 40 + v, 0, 40, true);
            l.lfo (0, 90, 4, 60, dCutoff);
            l.filter (95, 60, 20, 0, 50, 70, 40);
            break;
        case 24: // pads
            l.osc (0, 36, 45, saw);
            l.osc (1, 43, 56, sawTri);
            l.filter (65 + v, 15, 25, 70, 100, 90, 90, 64, false);
            l.amp (70 + v, 90, 120, 90);
            l.lfo (0, 25, 0, 8, dOscAllFreq);
            l.lfo (1, 18, 0, 30, dOscAllPW);
            break;
        // Reached only by category 25, since makeProgram's category never exceeds 25 (511 × 26 /
        // 512 rounds down to 25).
        default: // arpeggiator
            l.osc (0, 48, 50, pulse (30));
            l.osc (1, 48, 53, saw);
            l.filter (75 + v, 40, 50, 0, 45, 30, 25);
            l.amp (0, 45, 70, 25);
            l.set (arpOn, 1); l.set (arpMode, rnd.between (0, 14)); l.set (clockDivide, rnd.between (2, 9));
            break;
    }
}

// One row of six name words per category, indexed by the same number as shapeSound's cases.
const char* const categoryWords[26][6] = {
    { "Basic", "Init", "Plain", "Start", "Raw", "Blank" },
    { "Tine", "Piano", "Clavi", "EP", "Keys", "Upright" },
    { "Organ", "Drawbar", "Combo", "Chapel", "Perc Org", "Rotor" },
    { "Strings", "Ensemble", "Violins", "Cellos", "String", "Chamber" },
    { "Flute Ld", "Soft Ld", "Whistle", "Sine Ld", "Mellow", "Glide" },
    { "Saw Ld", "Bright", "Scream", "Lead", "Solo", "Hot Wire" },
    { "Reso Ld", "Acid Ld", "Squelch", "Peak Ld", "Talker", "Q Lead" },
    { "Sync", "Sync Ld", "Tear", "Sync Saw", "Ripper", "Hard Sync" },
    { "Round Bs", "Soft Bs", "Warm Bs", "Finger", "Deep Bs", "Pillow" },
    { "Saw Bs", "Punch Bs", "Bright", "Funk Bs", "Edge Bs", "Drive Bs" },
    { "Acid Bs", "Reso Bs", "Squelch", "Wow Bs", "Rubber", "Q Bass" },
    { "Sub", "Sub Bs", "Low End", "Floor", "Rumble", "Subway" },
    { "Brass", "Horns", "Stab", "Fanfare", "Trumpets", "Section" },
    { "Flute", "Reed", "Pluck", "Harp", "Pipe", "Mallet" },
    { "Drift", "Evolve", "Tide", "Morph", "Seasons", "Slow Bloom" },
    { "Pulse", "Motion", "Gate", "Throb", "Wobble", "Chop" },
    { "Synth", "Poly", "Classic", "Analog", "Vintage", "Hybrid" },
    { "Vox", "Choir", "Ahh", "Ooh", "Formant", "Voices" },
    { "Bell", "Chime", "Glass", "Gong", "Toll", "Glock" },
    { "Harmonic", "Partials", "Overtone", "PWM", "Spectra", "Prism" },
    { "Seq", "Pattern", "Steps", "Runner", "Loop", "Machine" },
    { "Kick", "Snare", "Hat", "Tom", "Clap", "Perc" },
    { "Noise", "Wind", "Surf", "Hiss", "Storm", "Static" },
    { "Zap", "Laser", "Siren", "Alarm", "Drop", "Bleep" },
    { "Pad", "Warm Pad", "Air", "Haze", "Cloud", "Halo" },
    { "Arp", "Arpeggio", "Cascade", "Ripple", "Spiral", "Climb" },
};

const char* const adjectives[] = { "Big", "Dark", "Soft", "Wide", "Fat", "Thin", "Warm", "Cold", "Old", "New" };

std::string programName (int cat, int index, Random& rnd)
{
    std::string name = categoryWords[cat][rnd.between (0, 5)];
    const std::string adjective = adjectives[rnd.between (0, 9)];

    // The adjective is added only when the result stays within 13 characters, which leaves room
    // for a space and two digits inside the 16 that substr keeps. "Big" + " " + "Piano" is 9, so
    // it fits.
    if (adjective.size() + 1 + name.size() <= 13)
        name = adjective + " " + name;

    // Two digits from the index: 123 gives "2" and "3", and 7 gives "0" and "7". The suffix
    // therefore repeats every 100 programs.
    name += " " + std::to_string (index % 100 / 10) + std::to_string (index % 10);
    return name.substr (0, 16);
}

ProgramData makeProgram (int index)
{
    // Seeds run from 1 to 512, one per program, so any program can be rebuilt alone with the same
    // result.
    Random rnd ((uint32_t) index + 1);
    // Spreads 512 programs over 26 categories in index order. Indices 0..19 get category 0 (19 ×
    // 26 = 494, 20 × 26 = 520), and index 511 gets 25.
    const int cat = index * 26 / 512;   // blocks of about twenty sounds per category

    auto program = ProgramData::makeDefault();
    Layer a (program.data());
    initLayer (a);
    shapeSound (a, cat, rnd);
    a.set (category, cat);
    a.name (programName (cat, index, rnd));

    // Layer B: the same sound slightly detuned; every eighth program stacks it.
    std::copy (program.bytes.begin(), program.bytes.begin() + 200, program.bytes.begin() + 200);
    // Layer B starts as a byte copy of the finished layer A. Its fine values are then moved 3 up
    // and 3 down, and its pan spread widened to 60.
    Layer b (program.data() + 200);
    b.set (osc1Fine, a.get (osc1Fine) + 3);
    b.set (osc2Fine, a.get (osc2Fine) - 3);
    b.set (panSpread, 60);

    // Programs 7, 15, 23 and on set layer A's layerMode to 1. Layer B was copied before this, so
    // its own byte keeps the earlier value.
    if (index % 8 == 7)
        a.set (layerMode, 1);

    // The synthesizer keeps no name for layer B.
    std::fill (program.bytes.begin() + 200 + SoundName::offset, program.bytes.end(), 0);
    return program;
}

const char* const comboWords[] = { "Split", "Stack", "Layers", "Band", "Combo", "Quartet", "Ensemble", "Duo" };

ComboData makeCombo (int index, const std::vector<ProgramData>& programs)
{
    // Seeds 1001..1128 do not overlap the programs' 1..512, so combos draw their own sequences.
    Random rnd ((uint32_t) index + 1001);
    ComboData combo;

    for (std::size_t k = 0; k < ComboData::numParts; ++k)
    {
        // Each part takes layer A (the first 200 bytes) of a program drawn from all 512, and the
        // same program may be drawn more than once.
        const auto& source = programs[(std::size_t) rnd.between (0, (int) programs.size() - 1)];
        std::copy (source.bytes.begin(), source.bytes.begin() + 200, combo.bytes.begin() + (long) (k * ComboData::partSize));
    }

    const auto cat = index % 26;
    // The category goes to byte 117 of the combo, which lies inside the first part.
    combo.bytes[category] = (uint8_t) cat;

    std::string name = std::string (comboWords[index % 8]) + " " + categoryWords[cat][index % 6];
    // Index 9 gives "Stack" + " " + "Funk Bs" = 13 characters, then " 09", making "Stack Funk Bs
    // 09". Longer pairs are cut to 13 before the digits.
    name = name.substr (0, 13) + " " + std::to_string (index % 100 / 10) + std::to_string (index % 10);
    // The name is written into the first part only.
    Layer (combo.data()).name (name);
    return combo;
}

// Keeps every byte within its parameter's maximum.
template <std::size_t N>
bool withinLimits (const std::array<uint8_t, N>& bytes, std::size_t stride, std::size_t parts, const ParamLimitTables& limits)
{
    // Reports the first byte above its maximum and stops. A part is a layer for programs (stride
    // 200) and a combo part otherwise, and only the first 200 bytes of each part are checked.
    for (std::size_t k = 0; k < parts; ++k)
        for (int q = 0; q < 200; ++q)
            if (bytes[k * stride + (std::size_t) q] > limits.maxOf (q))
            {
                std::fprintf (stderr, "parameter %d of part %zu out of range\n", q, k);
                return false;
            }

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    // Usage errors exit with 2, and range or output failures exit with 1.
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }

    ParamLimitTables limits;
    // The limit tables must be built before withinLimits reads maxOf.
    limits.build();

    std::vector<ProgramData> programs;

    for (int i = 0; i < 512; ++i)
    {
        programs.push_back (makeProgram (i));

        // A program outside its limits stops the run before the output is opened, so no partial
        // image is written.
        if (! withinLimits (programs.back().bytes, 200, 2, limits))
            return 1;
    }

    // Four program banks back to back, with program i at i × ProgramData::size across them.
    std::vector<uint8_t> programBanks (4 * TetraDataFile::programBankSize);

    for (std::size_t i = 0; i < programs.size(); ++i)
        std::copy (programs[i].bytes.begin(), programs[i].bytes.end(), programBanks.begin() + (long) (i * ProgramData::size));

    std::vector<uint8_t> comboBank (TetraDataFile::comboBankSize);

    // Combos are made only after every program exists, because makeCombo draws its parts from
    // them.
    for (int i = 0; i < 128; ++i)
    {
        const auto combo = makeCombo (i, programs);

        if (! withinLimits (combo.bytes, ComboData::partSize, ComboData::numParts, limits))
            return 1;

        std::copy (combo.bytes.begin(), combo.bytes.end(), comboBank.begin() + (long) ((std::size_t) i * ComboData::size));
    }

    std::vector<uint8_t> image (TetraDataFile::size);
    // The four bank pointers are consecutive slices of programBanks, one programBankSize apart.
    TetraDataFile::build (image.data(),
                          { programBanks.data(),
                            programBanks.data() + TetraDataFile::programBankSize,
                            programBanks.data() + 2 * TetraDataFile::programBankSize,
                            programBanks.data() + 3 * TetraDataFile::programBankSize },
                          comboBank.data(), true);

    auto* out = std::fopen (argv[1], "wb");

    if (out == nullptr)
        return 1;

    const auto written = std::fwrite (image.data(), 1, image.size(), out);
    // fclose is checked as well, because buffered data may only fail when it is flushed. A short
    // write or a failed close gives exit code 1.
    return (std::fclose (out) == 0 && written == image.size()) ? 0 : 1;
}
