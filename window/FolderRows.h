#pragma once
// The information page's rows for the user's files: the settings file and the folder of the captures and
// recordings, with a button that opens that folder in the desktop's file manager.

class QVBoxLayout;

// The rows show the folders in force whenever the page is shown (they are chosen after the page is built).
void AddFolderRows(QVBoxLayout* page);
