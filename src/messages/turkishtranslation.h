#pragma once

class QCoreApplication;

namespace kovra::messages {

// Loads Qt's own Turkish translation, so that standard buttons read "Evet", "Hayır", "Tamam",
// "İptal", and makes tr_TR the default locale for numbers and dates. False when the translation
// file could not be loaded (the locale is set all the same).
bool installTurkishTranslation(QCoreApplication &application);

} // namespace kovra::messages
