/*
 * Maps TargetLanguage 1..5 to its classifier through a static table whose slots can be replaced.
 */
#include "conversion/Classifiers.h"

namespace tz {

LineClassifier& LineClassifierFor(int targetLanguage) {
    static LineClassifier table[6] = {LineClassifier{},        ClassifyPascalLine, ClassifyFoxProLine,
                                      ClassifyVisualBasicLine, ClassifyJavaLine,   ClassifyPhpLine};
    static LineClassifier none;
    // Other values get an empty function, reset on every call so that any earlier assignment to it
    // is discarded.
    if (targetLanguage < 1 || targetLanguage > 5) {
        none = LineClassifier{};
        return none;
    }
    return table[targetLanguage];
}

}  // namespace tz
