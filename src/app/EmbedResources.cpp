/*
 * Parses two JSON literals compiled into the program and hands them back as Values, so these texts
 * need no file on disk. The two results differ in shape: loadingStrings is keyed by text name and
 * then by locale, while loadingPhrases holds a list whose items are keyed by locale directly.
 * Neither method keeps state or depends on the other, and each call parses its literal again, so a
 * caller that needs the texts often does better to keep the result.
 */
#include "app/EmbedResources.h"

namespace wsp {

// A text is found by its name and then its locale: "play_button", then "de_DE", gives "SPIELEN".
// Each entry carries the same five locales, en_US, ru_RU, fr_FR, de_DE and es_LA, so a new entry
// needs all five to keep that rule. The names are plain strings that the compiler does not check
// against their readers, so a name and the code that asks for it have to change together.
Value EmbedResources::loadingStrings() {
    // The raw literal ends only at the closing parenthesis followed by json and a quote, so quotes
    // and parentheses inside the texts need no C++ escape, and a backslash would reach the JSON
    // parser as it stands. A slip such as a trailing comma still compiles and shows only when this
    // runs. In "gdpr_no_browser" the marker =1= holds the place of the page's address; it must
    // stay unchanged in each translation, as its position differs: the German sentence goes on
    // after it, the English one ends with it.
    return Value::parseJson(R"json({
"play_button": {"en_US": "PLAY", "ru_RU": "ИГРАТЬ", "fr_FR": "JOUER", "de_DE": "SPIELEN", "es_LA": "JUGAR"},
"start_video_skippable": {"en_US": "Tap again to skip", "ru_RU": "Нажмите ещё раз, чтобы пропустить",
  "fr_FR": "Touchez encore pour passer", "de_DE": "Zum Überspringen erneut tippen", "es_LA": "Toca otra vez para saltar"},
"general_warning": {"en_US": "WARNING", "ru_RU": "ВНИМАНИЕ", "fr_FR": "ATTENTION", "de_DE": "ACHTUNG", "es_LA": "ATENCIÓN"},
"no_internet_window_description": {"en_US": "Please make sure you have Internet connection and try again.",
  "ru_RU": "Проверьте подключение к интернету и попробуйте снова.",
  "fr_FR": "Vérifiez votre connexion Internet et réessayez.",
  "de_DE": "Bitte prüfe deine Internetverbindung und versuche es erneut.",
  "es_LA": "Revisa tu conexión a Internet e inténtalo de nuevo."},
"expansion_pack_refused_description": {"en_US": "The downloaded game files are damaged. Please try again later.",
  "ru_RU": "Загруженные файлы игры повреждены. Попробуйте позже.",
  "fr_FR": "Les fichiers du jeu téléchargés sont endommagés. Réessayez plus tard.",
  "de_DE": "Die geladenen Spieldateien sind beschädigt. Bitte versuche es später erneut.",
  "es_LA": "Los archivos del juego descargados están dañados. Inténtalo más tarde."},
"no_internet_window_button": {"en_US": "Try again", "ru_RU": "Повторить", "fr_FR": "Réessayer", "de_DE": "Erneut versuchen",
  "es_LA": "Reintentar"},
"loading_expansion_unzip": {"en_US": "Installing files", "ru_RU": "Установка файлов", "fr_FR": "Installation des fichiers",
  "de_DE": "Dateien werden installiert", "es_LA": "Instalando archivos"},
"loading_expansion_pack": {"en_US": "Downloading files", "ru_RU": "Загрузка файлов", "fr_FR": "Téléchargement des fichiers",
  "de_DE": "Dateien werden geladen", "es_LA": "Descargando archivos"},
"loading_soft_update": {"en_US": "Updating the game", "ru_RU": "Обновление игры", "fr_FR": "Mise à jour du jeu",
  "de_DE": "Das Spiel wird aktualisiert", "es_LA": "Actualizando el juego"},
"loading_assets": {"en_US": "Loading the game", "ru_RU": "Загрузка игры", "fr_FR": "Chargement du jeu",
  "de_DE": "Das Spiel wird geladen", "es_LA": "Cargando el juego"},
"loading_map": {"en_US": "Filling the map", "ru_RU": "Заполняем карту", "fr_FR": "La carte se remplit",
  "de_DE": "Die Karte füllt sich", "es_LA": "Llenando el mapa"},
"gdpr_window_title": {"en_US": "We respect your personal data", "ru_RU": "Мы уважаем ваши личные данные",
  "fr_FR": "Nous respectons vos données personnelles", "de_DE": "Wir respektieren deine persönlichen Daten",
  "es_LA": "Respetamos tus datos personales"},
"gdpr_window_text": {
  "en_US": "To give you the best possible service, we collect some data, such as device information, your unique game ID and transaction information. You can manage data collection in the game's settings. The link below tells you more.",
  "ru_RU": "Чтобы обслуживать вас как можно лучше, мы собираем некоторые данные: сведения об устройстве, ваш уникальный игровой ID и сведения о покупках. Сбором данных можно управлять в настройках игры. Подробнее — по ссылке ниже.",
  "fr_FR": "Pour vous offrir le meilleur service possible, nous collectons certaines données, comme les informations de l'appareil, votre identifiant de jeu unique et les informations de transaction. Vous pouvez gérer la collecte dans les réglages du jeu. Le lien ci-dessous vous en dit plus.",
  "de_DE": "Um dir den bestmöglichen Service zu bieten, erheben wir einige Daten, etwa Geräteinformationen, deine eindeutige Spiel-ID und Transaktionsdaten. Die Datenerhebung kannst du in den Spieleinstellungen verwalten. Mehr erfährst du über den Link unten.",
  "es_LA": "Para darte el mejor servicio posible, recopilamos algunos datos, como la información del dispositivo, tu ID de juego único y la información de transacciones. Puedes gestionar la recopilación en los ajustes del juego. El enlace de abajo te cuenta más."},
"gdpr_about_button": {"en_US": "Learn more", "ru_RU": "Подробнее", "fr_FR": "En savoir plus", "de_DE": "Mehr erfahren",
  "es_LA": "Más información"},
"gdpr_play_button": {"en_US": "Accept and play", "ru_RU": "Принять и играть", "fr_FR": "Accepter et jouer",
  "de_DE": "Akzeptieren und spielen", "es_LA": "Aceptar y jugar"},
"gdpr_no_browser": {"en_US": "No web browser can be opened on this computer. You can read the page at =1=",
  "ru_RU": "На этом компьютере не удаётся открыть браузер. Страницу можно прочитать по адресу =1=",
  "fr_FR": "Aucun navigateur ne peut s'ouvrir sur cet ordinateur. Vous pouvez lire la page à l'adresse =1=",
  "de_DE": "Auf diesem Computer lässt sich kein Browser öffnen. Du kannst die Seite unter =1= lesen",
  "es_LA": "No se puede abrir un navegador en esta computadora. Puedes leer la página en =1="}
})json");
}

// Tips have no names, only a position: the item at index 1 under "phrases", read with "es_LA", is
// "Arrastra el mapa para recorrer Wispendale." A tip is added by appending one object with the
// same five locales; inserting it earlier shifts the index of those after it.
Value EmbedResources::loadingPhrases() {
    // The list sits inside an object, so a reader must take "phrases" first and cannot walk the
    // parsed result directly.
    return Value::parseJson(R"json({"phrases": [
{"en_US": "The quests book lists what the map folk ask of you.", "ru_RU": "В книге заданий — просьбы жителей карты.",
 "fr_FR": "Le livre des quêtes liste ce que les habitants demandent.", "de_DE": "Das Questbuch zeigt, worum dich die Leute der Karte bitten.",
 "es_LA": "El libro de misiones muestra lo que te pide la gente del mapa."},
{"en_US": "Drag the map to look around Wispendale.", "ru_RU": "Потяните карту, чтобы осмотреться.",
 "fr_FR": "Faites glisser la carte pour explorer Wispendale.", "de_DE": "Zieh die Karte, um dich in Wispendale umzusehen.",
 "es_LA": "Arrastra el mapa para recorrer Wispendale."},
{"en_US": "Stars from levels open new quests.", "ru_RU": "Звёзды за уровни открывают новые задания.",
 "fr_FR": "Les étoiles des niveaux ouvrent de nouvelles quêtes.", "de_DE": "Sterne aus Levels öffnen neue Quests.",
 "es_LA": "Las estrellas de los niveles abren nuevas misiones."},
{"en_US": "A hard level? Boosters help you through.", "ru_RU": "Сложный уровень? Помогут бустеры.",
 "fr_FR": "Un niveau difficile ? Les bonus vous aideront.", "de_DE": "Ein schweres Level? Booster helfen dir weiter.",
 "es_LA": "¿Un nivel difícil? Los potenciadores te ayudan."}
]})json");
}

} // namespace wsp
