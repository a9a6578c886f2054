// The story player's tables.
#include "game/story/story_rules.h"

#include "game/lib/pro.h"

namespace glintory::game::story_rules {

// A negative speaker gets an empty name without a table lookup; there is no upper check, so other
// numbers must lie within talkingCharaName. Speaker 1 is the chapter's own girl, named and
// coloured by charaNo, while 0 keeps the default colour.
Speaker speakerOf(const Pro& pro, int speaker, int charaNo) {
    Speaker s{speaker >= 0 ? pro.talkingCharaName[speaker] : std::string()};
    switch (speaker) {
        case 1:
            s.name = pro.charaNames[charaNo];
            s.nameColour = Pro::meganeColor(charaNo);
            break;
        case 2:
            s.nameColour = 0x90D0EF;
            break;
        case 3:
            s.name.clear();
            s.prefixed = false;
            break;
        default:
            if (speaker >= 4) s.nameColour = Pro::OTHER_COLOR;
            break;
    }
    return s;
}

std::string bodyColour(int speaker) {
    if (speaker == 2) return "#D0DCE0";
    // Narrower than the name colours: speaker 9 has the shared name colour but white text.
    if (speaker >= 4 && speaker <= 8) return "#E8FAE3";
    return "#FFFFFF";
}

bool coloursNames(std::string_view line) {
    return line.find(PRINCESS) == std::string_view::npos;
}

int titleIndex(int chapter, bool human) {
    // The human route differs only in its last chapter, whose title sits one place past the
    // ordinary ones.
    return human && chapter == Pro::MAX_LEVEL_COUNT ? Pro::MAX_LEVEL_COUNT + 1 : chapter;
}

std::string chapterFrameTitle(const Pro& pro, int charaNo, int chapter, bool human) {
    // Only the number falls back to entry 0; the title lookup below needs a valid girl and
    // chapter.
    std::string number(chapter >= 0 && chapter < int(Pro::CHAPTER_TITLES.size())
                           ? Pro::CHAPTER_TITLES[chapter]
                           : Pro::CHAPTER_TITLES[0]);
    return number + "\r" + pro.storyTitle[charaNo][titleIndex(chapter, human)];
}

const RowList& chapterRows(const Pro& pro, int charaNo, int chapter, bool human) {
    // Refers to the rows inside pro, so the result must not outlive it.
    return (human ? pro.charaStory2 : pro.charaStory)[charaNo][chapter];
}

}  // namespace glintory::game::story_rules
