"""The machines a player drives, one module per machine. Each module names its prefab (`PREFAB`),
builds it (`build()`) and offers `place(...)` to put it into a level with what differs there."""
