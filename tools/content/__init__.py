"""Content generators of the game: tables, fighter data, skeletons, stages."""
