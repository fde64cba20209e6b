"""What a level places to hand its machine to the player, one module per kind of set-up: the
level's camera and viewpoints, the set-up component and the control panels it switches on."""
