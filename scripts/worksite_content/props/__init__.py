"""Props the levels share, one module per prop. Each module names its prefab (`PREFAB`), builds it
(`build()`) and offers `place(...)`, which returns an instance with the level's overrides."""
