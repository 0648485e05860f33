#pragma once

#include <string>

namespace zt {

// The label of a playing-card number: 11 to 14 are the court cards and the ace.
class NumberChange {
public:
    std::string Change(int num) const {
        switch (num) {
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        case 14:
            return "A";
        default:
            return std::to_string(num);
        }
    }
};

} // namespace zt
