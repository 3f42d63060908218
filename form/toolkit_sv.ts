<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Swedish texts of Qt's own dialogs and menus that Debian's Swedish
     catalogue for Qt lacks: the file dialog's labels, buttons, hints, menus and
     delete question, the names of its places and the kinds in its type column. -->
<TS version="2.1" language="sv_SE">
<context>
    <name>QFileDialog</name>
    <message><source>Look in:</source><translation>Leta i:</translation></message>
    <message><source>Go back</source><translation>Gå tillbaka</translation></message>
    <message><source>Go forward</source><translation>Gå framåt</translation></message>
    <message><source>Go to the parent directory</source><translation>Gå till föräldrakatalogen</translation></message>
    <message><source>Create a New Folder</source><translation>Skapa en ny mapp</translation></message>
    <message><source>Change to list view mode</source><translation>Byt till listvy</translation></message>
    <message><source>Change to detail view mode</source><translation>Byt till detaljerad vy</translation></message>
    <message><source>Sidebar</source><translation>Sidopanel</translation></message>
    <message><source>List of places and bookmarks</source><translation>Lista över platser och bokmärken</translation></message>
    <message><source>Files</source><translation>Filer</translation></message>
    <message><source>&amp;New Folder</source><translation>&amp;Ny mapp</translation></message>
    <message><source>Recent Places</source><translation>Senaste platser</translation></message>
    <message><source>Show </source><translation>Visa </translation></message>
    <message><source>Directory not found.</source><translation>Katalogen hittades inte.</translation></message>
    <message><source>Please verify the correct directory name was given.</source><translation>Kontrollera att det korrekta katalognamnet angavs.</translation></message>
    <message><source>File not found.</source><translation>Filen hittades inte.</translation></message>
    <message><source>Please verify the correct file name was given.</source><translation>Kontrollera att det korrekta filnamnet angavs.</translation></message>
    <message><source>%1 already exists.</source><translation>%1 finns redan.</translation></message>
    <message><source>Do you want to replace it?</source><translation>Vill du ersätta den?</translation></message>
    <message><source>Are you sure you want to delete '%1'?</source><translation>Är du säker på att du vill ta bort ”%1”?</translation></message>
    <!-- The title of that question, and the one item of the places list's
         context menu, which Qt asks for under QFileDialog: "Ta bort", as the
         catalogue has the file list's "&Delete" and an edit field's "Delete". -->
    <message><source>Delete</source><translation>Ta bort</translation></message>
    <message><source>Remove</source><translation>Ta bort</translation></message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message><source>Computer</source><translation>Dator</translation></message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message><source>Drive</source><translation>Enhet</translation></message>
    <message><source>Folder</source><comment>All other platforms</comment><translation>Mapp</translation></message>
    <message><source>Shortcut</source><comment>All other platforms</comment><translation>Genväg</translation></message>
    <message><source>Unknown</source><translation>Okänd</translation></message>
</context>
</TS>
