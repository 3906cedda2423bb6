#include "qt/text_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace qt {

namespace {

bool textIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

}  // namespace

void useUtf8Text() {
    if (textIsUtf8()) return;
    // C.UTF-8 is built into the C library; the other spelling is the older one.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
}

}  // namespace qt
