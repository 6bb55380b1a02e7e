#pragma once

/// Registers every component type the app's scenes and templates name: the game folders' (with
/// the platform's they use) and the demonstration scene's. Called first thing in main.
void RegisterAppTypes();
