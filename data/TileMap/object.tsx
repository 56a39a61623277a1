<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.2" name="object" tilewidth="90" tileheight="90" tilecount="64" columns="8">
 <image source="elem.png" width="720" height="720"/>
 <tile id="0"><properties>
  <property name="type" value="fruit_01_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="1"><properties>
  <property name="type" value="fruit_01_02"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="2"><properties>
  <property name="type" value="fruit_01_03"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="3"><properties>
  <property name="type" value="fruit_01_04"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="4"><properties>
  <property name="type" value="fruit_01_05"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="5"><properties>
  <property name="type" value="fruit_01_06"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="6"><properties>
  <property name="type" value="fruit_01_07"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="7"><properties>
  <property name="type" value="fruit_02_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="8"><properties>
  <property name="type" value="fruit_02_02"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="9"><properties>
  <property name="type" value="fruit_02_03"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="10"><properties>
  <property name="type" value="fruit_02_04"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="11"><properties>
  <property name="type" value="fruit_02_05"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="12"><properties>
  <property name="type" value="fruit_02_06"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="13"><properties>
  <property name="type" value="fruit_02_07"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="14"><properties>
  <property name="type" value="fruit_03_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="15"><properties>
  <property name="type" value="fruit_03_02"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="16"><properties>
  <property name="type" value="fruit_03_03"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="17"><properties>
  <property name="type" value="fruit_03_04"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="18"><properties>
  <property name="type" value="fruit_03_05"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="19"><properties>
  <property name="type" value="fruit_03_06"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="20"><properties>
  <property name="type" value="fruit_03_07"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="21"><properties>
  <property name="type" value="fruit_04_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="22"><properties>
  <property name="type" value="fruit_04_02"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="23"><properties>
  <property name="type" value="fruit_04_03"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="24"><properties>
  <property name="type" value="fruit_04_04"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="25"><properties>
  <property name="type" value="fruit_04_05"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="26"><properties>
  <property name="type" value="fruit_04_06"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="27"><properties>
  <property name="type" value="fruit_04_07"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="28"><properties>
  <property name="type" value="fruit_05_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="29"><properties>
  <property name="type" value="fruit_05_02"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="30"><properties>
  <property name="type" value="fruit_05_03"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="31"><properties>
  <property name="type" value="fruit_05_04"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="32"><properties>
  <property name="type" value="fruit_05_05"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="33"><properties>
  <property name="type" value="fruit_05_06"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="34"><properties>
  <property name="type" value="fruit_05_07"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="35"><properties>
  <property name="type" value="fruit_06_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="36"><properties>
  <property name="type" value="fruit_06_02"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="37"><properties>
  <property name="type" value="fruit_06_03"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="38"><properties>
  <property name="type" value="fruit_06_04"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="39"><properties>
  <property name="type" value="fruit_06_05"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="40"><properties>
  <property name="type" value="fruit_06_06"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="41"><properties>
  <property name="type" value="fruit_06_07"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="42"><properties>
  <property name="type" value="fruit_10_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="43"><properties>
  <property name="type" value="fruit_11_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="0"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="44"><properties>
  <property name="type" value="random_01_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashRule" value="1"/>
  <property name="crashEffect" value="1"/>
 </properties></tile>
 <tile id="45"><properties>
  <property name="type" value="obstacle_05_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="46"><properties>
  <property name="type" value="obstacle_06_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="47"><properties>
  <property name="type" value="obstacle_11_01"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="48"><properties>
  <property name="type" value="obstacle_11_02"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="49"><properties>
  <property name="type" value="obstacle_11_03"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="50"><properties>
  <property name="type" value="obstacle_11_04"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="51"><properties>
  <property name="type" value="obstacle_12_01"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="52"><properties>
  <property name="type" value="obstacle_12_02"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="53"><properties>
  <property name="type" value="obstacle_12_03"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="54"><properties>
  <property name="type" value="obstacle_13_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="55"><properties>
  <property name="type" value="obstacle_13_02"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="56"><properties>
  <property name="type" value="obstacle_13_03"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="57"><properties>
  <property name="type" value="obstacle_14_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashCollision" value="0"/>
  <property name="crashEffect" value="0"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="58"><properties>
  <property name="type" value="obstacle_16_01"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="0"/>
  <property name="crashEffect" value="0"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="59"><properties>
  <property name="type" value="obstacle_18_01"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="60"><properties>
  <property name="type" value="obstacle_19_01"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="0"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="61"><properties>
  <property name="type" value="obstacle_20_01"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="0"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="62"><properties>
  <property name="type" value="obstacle_30_01"/>
  <property name="canFall" value="1"/>
  <property name="canTouch" value="1"/>
  <property name="crashCollision" value="0"/>
  <property name="crashEffect" value="0"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
 <tile id="63"><properties>
  <property name="type" value="obstacle_38_01"/>
  <property name="canFall" value="0"/>
  <property name="canTouch" value="0"/>
  <property name="crashCollision" value="1"/>
  <property name="crashEffect" value="1"/>
  <property name="crashRule" value="0"/>
 </properties></tile>
</tileset>
