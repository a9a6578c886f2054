// Parsing a full-size set of the six script files (generated at the size of the real content).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/lib/script_parser.h"

namespace {

using namespace glintory::game;

// Six script texts are generated in memory, then each timed iteration normalises and parses all of
// them. Rows are comma-separated fields ended by a carriage return, nine or ten fields wide
// depending on the script. Talk rows come from one row builder, and rows that are empty or hold
// only a keyword separate the parts. These eight commas make an empty row of nine fields; with a
// keyword in front the row is still nine wide.
const std::string E8 = ",,,,,,,,";
// Nine commas, for the scripts with rows of ten fields.
const std::string E9 = ",,,,,,,,,";
constexpr int kCharacters = 4;

/// A talk line of about 30 CJK characters (90 bytes), varied a little by `n`.
std::string lineText(int n) {
    // The commas inside are full-width, so the text stays one field. It takes 61 bytes in UTF-8,
    // plus 6 for each repeat: n = 7 adds two and gives 73.
    std::string text = "……今天的天气真好，我们一起去公园散步吧@";
    for (int i = 0; i < n % 5; ++i)
        text += "好吗";
    return text;
}

/// A row of `width` fields: mostly lines, with music, effects and poses among them.
std::string row(int n, int width) {
    // Each case fills exactly three fields, which the padding loop relies on: for width 9 it adds
    // six commas to the two already there. Five of every eight values of n give a talk line.
    std::string fields;
    switch (n % 8) {
        case 3:
            fields = "3,heart,0";
            break;
        case 5:
            fields = "5,LIGHT,0";
            break;
        case 7:
            fields = "2,ParkBG,0";
            break;
        default:
            fields = "0," + lineText(n) + "," + std::to_string(1 + n % 3);
    }
    for (int i = 3; i < width; ++i)
        fields += ",";
    return fields + "\r";
}

std::string choiceRow(int width) {
    // Nine fields as written, so only widths 9 and 10 come out right.
    std::string r = "1,……你想……去哪里……？,1,在长椅上坐一会儿,去小卖部买冰淇淋,绕着池塘跑一圈,0,1,2";
    if (width == 10) r += ",";
    return r + "\r";
}

/// An opening segment ending in a choice and three branches, each closed by an empty row.
std::string segmentedTalk(int rowsPerSegment, int width) {
    // Any width other than 9 gets the row of ten fields.
    const std::string& empty = width == 9 ? E8 : E9;
    std::string text;
    for (int i = 0; i < rowsPerSegment; ++i)
        text += row(i, width);
    text += choiceRow(width) + empty + "\r";
    for (int b = 0; b < 3; ++b) {
        // Adding b shifts the mix of row kinds, so the branches differ. Six rows per segment give
        // 29 rows in all: 8 up to the first empty row, then three times 7.
        for (int i = 0; i < rowsPerSegment; ++i)
            text += row(i + b, width);
        text += empty + "\r";
    }
    return text;
}

/// Story.csv or Story2.csv: 7 chapters of 60 rows per character.
std::string storyFile() {
    std::string text;
    for (int c = 0; c < kCharacters; ++c) {
        for (int chapter = 0; chapter < 7; ++chapter) {
            for (int i = 0; i < 60; ++i)
                text += row(i + chapter, 9);
            // The last chapter is closed too, before the end row.
            text += E8 + "\r";
        }
        text += "end" + E8 + "\r";
    }
    return text;
}

std::string dateFile() {
    std::string text;
    for (int c = 0; c < kCharacters; ++c) {
        for (int d = 0; d < 9; ++d) {
            text += segmentedTalk(6, 9);
            // Only between dates; after the ninth the end row follows directly.
            if (d < 8) text += "next" + E8 + "\r";
        }
        text += "end" + E8 + "\r";
    }
    return text;
}

std::string talkFile() {
    std::string text;
    for (int c = 0; c < kCharacters; ++c) {
        for (int s = 0; s < 6; ++s) {
            // Two next rows part the three talks of a level, and levelUp parts the six levels, so
            // no two separators stand together.
            for (int t = 0; t < 3; ++t) {
                text += segmentedTalk(4, 10);
                if (t < 2) text += "next" + E9 + "\r";
            }
            if (s < 5) text += "levelUp" + E9 + "\r";
        }
        text += "end" + E9 + "\r";
    }
    return text;
}

std::string presentFile() {
    std::string text;
    for (int c = 0; c < kCharacters; ++c) {
        for (int p = 0; p < 9; ++p) {
            for (int i = 0; i < 6; ++i)
                text += row(i + p, 9);
            text += E8 + "\r";
        }
        text += "end" + E8 + "\r";
    }
    return text;
}

std::string moyaFile() {
    std::string text;
    for (int level = 0; level < 6; ++level) {
        for (int piece = 0; piece < 3; ++piece) {
            // Doubling keeps n even, so only talk lines come out. This script has no character
            // loop and no end row; the last piece ends with the text.
            for (int i = 0; i < 6; ++i)
                text += row(i * 2, 10);
            if (piece < 2) text += E9 + "\r";
        }
        if (level < 5) text += "next" + E9 + "\r";
    }
    return text;
}

void BM_ParseAllSixScripts(benchmark::State& state) {
    const std::string story = storyFile(), story2 = storyFile(), date = dateFile(),
                      talk = talkFile(), present = presentFile(), moya = moyaFile();
    state.counters["bytes"] = static_cast<double>(story.size() + story2.size() + date.size() +
                                                  talk.size() + present.size() + moya.size());
    for (auto _ : state) {
        // Fresh for each iteration, so diagnostics don't pile up from one to the next.
        ScriptDiagnostics d;
        // Normalising is timed along with parsing, and DoNotOptimize keeps the unused result from
        // being dropped.
        benchmark::DoNotOptimize(parseStoryParts(normaliseScriptText(story, d), d));
        benchmark::DoNotOptimize(parseStoryParts(normaliseScriptText(story2, d), d));
        benchmark::DoNotOptimize(parseDateParts(normaliseScriptText(date, d), d));
        benchmark::DoNotOptimize(parseTalkParts(normaliseScriptText(talk, d), d));
        benchmark::DoNotOptimize(parsePresentParts(normaliseScriptText(present, d), d));
        benchmark::DoNotOptimize(parseMoyaSections(normaliseScriptText(moya, d), d));
    }
}
BENCHMARK(BM_ParseAllSixScripts)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace
