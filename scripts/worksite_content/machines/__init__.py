"""The machines a player drives, one module per machine. Each module names its prefab (`PREFAB`),
builds it (`build()`) and offers `place(...)` to put it into a level with what differs there; a
machine the player drives or works names itself as the player knows it (`DISPLAY_NAME`), which the
generator puts on the prefab's root as its DisplayName, and says how the play camera trails it
(`FOLLOW_VIEW`: distance, aim height, pitch; its FollowView) so that its tool stays in view."""
