// form/helptexts.cpp — the Swedish texts of the help boxes. The lines are broken
// by hand; a box wraps a line further only where it is wider than the box. Keep
// every line within 80 characters (å, ä and ö count as one) and keep the line
// counts; the tests check both.
#include "form/helptexts.h"

#include <algorithm>

namespace {

// Box 1: the colour reader, "Läsare"; 32 lines.
constexpr std::string_view kReaderHelpText =
    R"txt(                Denna ruta försvinner om du klickar på den

Det här programmet, Kulörkoll, förenar ett program som läser av färgvärdet hos
en vald bildpunkt i en bild (färgläsaren) med ett program som visar vad man
får om man blandar upp till fyra färger (färgblandaren).

Skärmens övre del är färgblandaren, och under den ligger färgläsaren.

Om du vill hämta in en bild klickar du först på "Hämta" och sedan på
"Bild". Då öppnas en dialogruta där du kan leta upp bilden, och en bild
som programmet kan läsa visas till höger i dialogrutan.

För att läsa av en bildpunkt pekar du på den med musen och klickar med
vänster musknapp. Bildpunktens värde visas då ovanför bilden, och själva
punkten byts ut mot en svart eller vit prick.

Du kan också flytta dig fram till bildpunkten med siffertangenterna till
höger på tangentbordet ("Num Lock" måste vara påslaget): 6 flyttar åt
höger, 4 åt vänster, 8 uppåt och 2 nedåt. Tangenterna 7, 9, 1, 3, Q, W,
E, A, S, D, Z, X och C ger snabba förflyttningar.

Bildpunktens värde visas då ovanför bilden för varje steg du tar.

När du flyttar dig fram till punkten lämnar du ett spår efter dig, så att
du kan följa vägen du har gått. Går du tillbaka över spåret får du
spårets värden och inte bildens. Vill du komma tillbaka till en punkt som
du redan har besökt måste du därför hämta in bilden på nytt med "Hämta".

Ett avläst värde kan föras in som färg nummer 3 eller nummer 4 i
färgblandaren med knapparna "Till nr 3" och "Till nr 4" (på knapparna
står det "Till Nr3" och "Till Nr 4").
)txt";

// Box 2: the colour mixer, "Blandare"; 31 lines.
constexpr std::string_view kMixerHelpText =
    R"txt(                Denna ruta försvinner om du klickar på den

Det här programmet, Kulörkoll, förenar ett program som läser av färgvärdet hos
en vald bildpunkt i en bild (färgläsaren) med ett program som visar vad man
får om man blandar upp till fyra färger (färgblandaren).

Skärmens övre del är färgblandaren, och under den ligger färgläsaren.

Blandaren visar vad du får när du blandar färger, men verkliga
färger kan ge ett annat resultat än det som blandaren visar på
skärmen. Blandaren tar nämligen ingen hänsyn till färger som
reagerar kemiskt med varandra och därför ger helt andra kulörer än
de färger man utgick från.

Du skriver in utgångsfärgernas färgvärden i fälten för blått, grönt
och rött ("blå", "grön", "röd"). Skrivet i den ordningen är 255,0,0
så mycket blått ljus som möjligt utan något grönt och utan något
rött, alltså en ren blå färg; 0,0,255 är på samma sätt en ren röd
färg. Vill du veta färgvärdet hos ett färgprov lägger du provet på
en skanner, skannar in det som en bitmappsbild och läser av bilden
med färgläsaren.

Om något av fälten "Delar" innehåller tecken som inte är vanliga
siffror, sätts andelen för den färgen till noll.

När du har fyllt i fälten trycker du på knappen "Blanda". Först då görs
blandningen, och resultatet visas.

Till höger om det långa fältet som visar resultatfärgen finns en liten
"testruta". Den kan du dra med musen, till exempel för att lägga ett
prov av resultatfärgen i en bild som du har hämtat in med "Hämta".)txt";

// Box 3: the blood sugar comparison, "Blodsocker" > "Bruksanvisning"; 64 lines.
constexpr std::string_view kBloodSugarHelpText =
    R"txt(                     Denna ruta försvinner om du klickar på den

Många kemiska och medicinska analyser bygger på färgreaktioner.
Ett prov, till exempel en droppe blod, läggs på en testremsa som
innehåller ett ämne vars färg ändras med halten av det ämne som
ska analyseras.

För blodsocker används ett reagens som blir blått när det finns socker.
Hur blått det blir kan man bedöma genom att jämföra med färgprover, men
det är svårt att göra noggrant, framför allt när ljuset växlar.
Vanligen använder man en fotometer, men en sådan kostar några hundra
kronor, och det lönar sig knappast för den som bara vill kontrollera
sitt blodsocker då och då.

Själv använder jag testremsorna "BM-Test.Glycemie 1-44" från
"Boehringer-Mannheim". De är gjorda för att jämföras med en färgskala
som finns tryckt på burken. Remsorna säljs på apoteket för ungefär
350 kronor för 50 stycken, alltså 7 kronor per kontroll. Klipper man
varje remsa i tre smalare remsor kommer man ner under 3 kronor,
vilket är mycket mindre än vad bensinen och tiden för ett besök på
vårdcentralen kostar.

Remsorna skannas in som bitmappsbilder med 150 dpi. Använd alltid samma
inställningar på skannern.

Färgskalan på burken skannades in med samma skanner och lästes av med
färgläsaren. Filen "BURK.TAB" innehåller de värden som lästes av från
burken, men du bör själv göra likadant för att se om din skanner ger
samma resultat.

En fil med värden för färgprover måste innehålla 20 rader med fyra
värden på varje rad. Varje värde är ett heltal som skrivs med tre
siffror. Det första värdet är tio gånger sockerhalten i mmol/l, så
6,5 mmol/l skrivs "065".

Därefter följer värdena för blått, grönt och rött, skrivna med decimala
siffror (högst 255).

Att skanna in remsorna gör att du kan spara resultatet. Remsorna ändrar
färg med tiden, men det gör inte den sparade bilden, så gamla värden kan
jämföras med dagens.

Med skannerns program eller med ett bildbehandlingsprogram kan du
klippa ut bilden av remsan och förstora den till en lämplig storlek.
Sedan hämtar du in den med "Hämta" - "Bild" och läser av den med
färgläsaren som vanligt.

För att hämta färgproverna från filen klickar du på "Blodsocker"
och sedan på "Färgprover". De visas som små färgrutor, som du
kan dra med musen bredvid eller ovanpå testremsan för att
jämföra färgerna.

Klickar du på ett färgprov visas dess färgvärde, med något mindre
siffror, under det värde som lästes av på testremsan.

När färgproverna har hämtats in kan du skriva "u" (som i "Up") eller
"d" (som i "Down") för att jämföra det avlästa värdet med tabellen
över färgprover: u jämför med de 10 första raderna och d med de
10 raderna efter dem. Blått, grönt, rött och summan av de tre jämförs
var för sig, och resultaten visas under de mindre siffrorna för
färgprovets värde.

Metoden kan också användas till andra färgmätningar, till exempel för
att bestämma blodets hemoglobinhalt utifrån hur rött blodet är.)txt";

// Box 4: house painting, "Husmålning"; 19 lines.
constexpr std::string_view kHousePaintingHelpText =
    R"txt(                     Denna ruta försvinner om du klickar på den

Om du ska måla ett hus klipper, skrapar eller bryter du först loss ett
litet färgprov från huset. Skanna in provet och läs av dess färgvärde
med färgläsaren.

Hämta sedan färgprover från färgaffären, skanna in dem och läs av deras
värden. För in dem i färgblandaren och blanda dem i olika andelar tills
resultatfärgen kommer nära värdet för provet från huset.

Med "provrutan" till höger om det långa resultatfältet kan du enkelt
lägga en färg bredvid eller över färgprovet och se hur lika färgerna är.

Det här är enkelt och mycket mindre kladdigt än att arbeta direkt med
färgburkarna. Dessutom slipper man det som är det största problemet när
man blandar färg:

när man äntligen har kommit nära rätt kulör har man glömt hur mycket man
tog av varje färg!)txt";

// Box 5: terms of use and contact lines, "Villkor mm"; 38 lines.
constexpr std::string_view kTermsHelpText =
    R"txt(                Denna ruta försvinner om du klickar på den

Programmet är gjort för en PC där skärmen är inställd på 800x600
bildpunkter och fullt färgdjup. För att programmet ska fungera som det
är tänkt måste också de bilder som används vara inskannade och sparade
med fullt färgdjup.

Programmet får användas fritt.

Källkoden till programmet finns på en cd tillsammans med allt
annat material från mina hemsidor. Den cd:n kan du beställa
för 50 kronor.

Inget ansvar tas för hur programmet fungerar. Men allt om hur
programmet är gjort finns tillgängligt, så innan du börjar använda
det kan du själv förvissa dig om att det verkligen gör det du
vill. Det kan du göra lika fullständigt som om du hade gjort
programmet själv.

Även om inget ansvar tas för eventuella fel vill jag ändå gärna undvika
dem. Jag ber dig därför att höra av dig till mig om du hittar något fel
i programmet, så att det kan rättas.

Vissa bilder går inte att hämta in, trots att de uppfyller alla de krav
som anges ovan. Det är ett fel som ligger utanför programmets egen kod,
och det gäller tyvärr även för det här programmet.

Så här kan du nå mig:
    Kulörkoll-gruppen
    Exempelgatan 1
    123 45 Exempelstad
    Telefon 000-000 00 00
    e-post:
    kulorkoll@example.org
    info@example.org
    Hemsidor:
    www.example.org/kulorkoll
    www.example.org/teknik)txt";
}   // namespace

// Finds the text by the box's number and returns a view of it, not a copy. The texts are string
// literals, which live as long as the program, so a caller may keep the view. Its size() counts
// bytes, not characters: in UTF-8 å, ä and ö take two bytes each, so "från" is 4 characters and 5
// bytes. A check of the 80-character limit has to count characters instead.
std::string_view HelpText(int box)
{
    // A new box needs its text above and a case here. If the case is forgotten, the code still
    // compiles, and the box's number falls to the default with an empty text and a line count of
    // 0.
    switch (box) {
    // This text ends with a line break before its closing delimiter. Its 31 breaks therefore count
    // as 32 lines, the last of them empty; taking that break away changes the count to 31.
    case kReaderHelp: return kReaderHelpText;
    // The first seven lines, from the closing hint to the sentence on the screen's two parts, are
    // the same as in the reader's text, so a change to one of them usually belongs in both. This
    // text ends without a line break: 30 breaks, 31 lines.
    case kMixerHelp: return kMixerHelpText;
    // This text tells the user the layout of a sample file (20 rows of four three-digit numbers,
    // the first ten times the sugar level, so 6,5 is written "065") and what the keys u and d
    // compare. If the sample file's format or those keys change, the text must change with them.
    case kBloodSugarHelp: return kBloodSugarHelpText;
    // The blanks that begin the first line are part of the raw string and reach the box, so
    // indenting the text to match the code around it would shift what the user sees.
    case kHousePaintingHelp: return kHousePaintingHelpText;
    // The constant says conditions and the text says terms, but they belong to the same box. The
    // contact lines at its end are indented by four blanks, which are kept as they stand.
    case kConditionsHelp: return kTermsHelpText;
    // An empty view has a null data() pointer, so a caller must test empty() or use size() before
    // reading from it as a C string.
    default: return {};
    }
}

// Counts the lines as they are broken by hand, so a line that the box wraps further still counts
// as one. The number comes from the text at each call and is stored nowhere, so it follows an edit
// of the text by itself.
int HelpLineCount(int box)
{
    // Going through HelpText keeps the two functions in step: a case added there is counted here
    // without a further change.
    const std::string_view text = HelpText(box);
    // Without this test a number that has no text would get 0 breaks + 1 = 1 line.
    if (text.empty())
        return 0;
    // A break stands between two lines, so there is one line more than there are breaks: the house
    // painting text has 18 breaks and 19 lines. Blank lines count too. Counting bytes is enough,
    // because in UTF-8 the byte of a line break does not occur inside a longer character such as
    // å. The cast narrows the signed difference type that std::count returns to int, which texts
    // of this length fit with ease.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}
