// The second girl's polite murmurs.
#include "game/lib/dream_murmurs.h"

namespace glintory::game {

std::string politeMurmurs(std::string text) {
    for (const DreamMurmur& m : SECOND_GIRL_MURMURS)
        if (std::size_t at = text.find(m.plain); at != std::string::npos)
            text.replace(at, m.plain.size(), m.polite);
    return text;
}

}  // namespace glintory::game
