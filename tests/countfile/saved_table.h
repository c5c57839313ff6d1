#pragma once
// The table the save tests write, the text it is saved as, and the text of
// the file that a save replaces.

#include <string>

#include "countfile/count_file.h"

namespace quillon::test {

inline const CountTable kSavedTable = {{"10", "40", "35", "15"}};
inline const std::string kSavedText = "10,40,35,15\r\n";
inline const std::string kReplacedText = "1,2,3,4\r\n";

}  // namespace quillon::test
