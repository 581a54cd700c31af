#include "ports/AdSdk.h"

namespace engine {

std::string_view ratingName(MaxAdContentRating r) {
    switch (r) {
        case MaxAdContentRating::G: return "G";
        case MaxAdContentRating::PG: return "PG";
        case MaxAdContentRating::T: return "T";
        case MaxAdContentRating::MA: return "MA";
        case MaxAdContentRating::Unspecified: break;
    }
    return "";
}

}  // namespace engine
